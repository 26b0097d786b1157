// A game left by closing the tab (here: a reload) is kept as it goes; the
// next visit starts as usual under an offer to go on with it.  Enter goes
// on with it at the picture it was left at, its recording the whole game;
// another key withdraws the offer and is the new game's.  Play here in
// another tab goes on with the first tab's game in the same way.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {mkdirSync} from 'node:fs';
import {servedPage, settle, play, canvasPixels, differingPixels, recording} from './harness.mjs';

const site = servedPage();
const shots = process.env.VELDORIA_SHOTS || '';

async function tab(context) {
  const page = await context.newPage();
  await page.setViewport({width: 1024, height: 800});
  page.errors = [];
  page.on('pageerror', (e) => page.errors.push(e));
  await page.goto(site.server.url);
  await started(page);
  return page;
}

async function started(page) {
  await page.waitForFunction(() => window.Veldoria && Veldoria.page.frames > 0, {
    timeout: 30000,
    polling: 100,
  });
  await settle(page);
}

const kept = (page) => page.evaluate(() => localStorage.getItem('veldoria-kept-recording'));
const offered = (page) =>
  page.waitForFunction(
    () => {
      const box = document.getElementById('resume-offer');
      return box && !box.hidden;
    },
    {timeout: 15000, polling: 100}
  );
const keys = (text) => (text.match(/ key /g) || []).length;

// Level 7, 3 armies, any key to draw who plays first: the game then plays
// on to the player's placement, where it waits mid-turn.
const firstKeys = ['Digit7', 'Digit3', 'Enter'];

test('a reloaded game is offered; Enter goes on with it where it was left', async () => {
  const context = await site.chromium.browser.createBrowserContext();
  const page = await tab(context);
  await play(page, firstKeys);
  await play(page, ['Digit1']);
  const before = await canvasPixels(page);
  const left = await recording(page);
  assert.equal(await kept(page), left, 'the game is kept line by line');

  await page.reload();
  await started(page);
  await offered(page);
  if (shots) {
    mkdirSync(shots, {recursive: true});
    await page.screenshot({path: `${shots}/page-offer.png`});
  }
  assert.equal(await kept(page), left, 'the kept game stays while the offer stands');
  await page.keyboard.press('Enter');
  await page.waitForNavigation({timeout: 30000}).catch(() => {});
  await started(page);
  assert.equal(differingPixels(await canvasPixels(page), before), 0, 'the picture it was left at');
  assert.equal(await recording(page), left, 'its recording goes on from the kept one');
  await play(page, ['Digit2']);
  const whole = await recording(page);
  assert.ok(whole.startsWith(left) && keys(whole) === keys(left) + 1, whole);
  assert.equal(await kept(page), whole);

  // Another key at the offer: the new game takes it, and is the one kept.
  await page.reload();
  await started(page);
  await offered(page);
  await page.keyboard.press('Digit7');
  await settle(page);
  assert.equal(
    await page.evaluate(() => document.getElementById('resume-offer').hidden),
    true,
    'the offer is withdrawn'
  );
  const fresh = await recording(page);
  assert.equal(keys(fresh), 1, fresh);
  assert.match(fresh, / key 7\n$/);
  assert.equal(await kept(page), fresh);
  assert.deepEqual(page.errors, []);
  await context.close();
});

test("Play here in another tab goes on with the first tab's game", async () => {
  const context = await site.chromium.browser.createBrowserContext();
  const a = await tab(context);
  await play(a, firstKeys);
  await play(a, ['Digit1']);
  const before = await canvasPixels(a);
  const left = await recording(a);

  const b = await context.newPage();
  await b.setViewport({width: 1024, height: 800});
  await b.goto(site.server.url);
  await b.waitForSelector('#other-tab button', {timeout: 15000});
  await b.bringToFront();
  await b.click('#other-tab button');
  await started(b);
  assert.equal(differingPixels(await canvasPixels(b), before), 0, "the first tab's picture");
  assert.equal(await recording(b), left, "the first tab's game, not a new one");
  await play(b, ['Digit2']);
  assert.equal(keys(await kept(b)), keys(left) + 1);
  await context.close();
});

test('on a phone a tap on the offer goes on with the game, and a tap elsewhere withdraws it', async () => {
  const context = await site.chromium.browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({width: 320, height: 568, isMobile: true, hasTouch: true});
  await page.goto(site.server.url);
  await started(page);
  await play(page, ['Digit7', 'Digit3']);
  const left = await recording(page);
  await page.reload();
  await started(page);
  await offered(page);
  await page.tap('#resume-offer button');
  await page.waitForNavigation({timeout: 30000}).catch(() => {});
  await started(page);
  assert.equal(await recording(page), left);

  await page.reload();
  await started(page);
  await offered(page);
  await page.tap('#city-line');
  assert.equal(await page.evaluate(() => document.getElementById('resume-offer').hidden), true);
  assert.equal(keys(await kept(page)), 0, 'the new game is kept from now on');
  await context.close();
});
