// The page's messages: laid at the foot of the page, clear of the picture
// (which keeps its size), in the player's words, gone after their time or at the next action, and read out
// as a polite status.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {KnownDevices} from 'puppeteer-core';
import {servedPage, open, settle} from './harness.mjs';

const site = servedPage();

const shown = (page) => page.evaluate(() => Veldoria.message.text());
const place = (page) =>
  page.evaluate(() => {
    const p = Veldoria.page.place;
    const stage = document.getElementById('stage').getBoundingClientRect();
    return {x: p.x, y: p.y, w: p.w, h: p.h, stage: [stage.width, stage.height]};
  });

test('a message lies clear of the picture, speaks of the score table and goes at the next action', async () => {
  const page = await open(site.chromium.browser, site.server.url);
  await page.setViewport({width: 1280, height: 800});
  await settle(page);
  const before = await place(page);
  const box = await page.$eval('#message', (m) => ({
    role: m.getAttribute('role'),
    live: m.getAttribute('aria-live'),
  }));
  assert.deepEqual(box, {role: 'status', live: 'polite'});

  // No game has ended yet: there is no score table, and no file is named.
  await page.click('#files-menu summary');
  await page.click('#get-scores');
  const text = await shown(page);
  assert.equal(text, 'There is no score table yet.');
  assert.doesNotMatch(text, /VELDORIA|\.SCR|\.SAV/);
  assert.deepEqual(await place(page), before, 'the picture keeps its place and size');
  const size = await page.$eval('#message', (m) => parseFloat(getComputedStyle(m).fontSize));
  assert.ok(size >= 16, 'at least 16 px');

  // A key at once is the one on its way: the message stays; a later one
  // takes it away, and the game gets the key as ever.
  await page.keyboard.press('KeyZ');
  assert.equal(await shown(page), text);
  await new Promise((r) => setTimeout(r, 1100));
  await page.keyboard.press('KeyZ');
  assert.equal(await shown(page), '');
  await page.waitForFunction(() => document.getElementById('message').textContent === '');
});

test('a message goes by itself after its time; a lasting one stays', async () => {
  const page = await open(site.chromium.browser, site.server.url);
  await settle(page);
  await page.evaluate(() => Veldoria.page.message('Soon gone.', {seconds: 0.3}));
  assert.equal(await shown(page), 'Soon gone.');
  await page.waitForFunction(() => Veldoria.message.text() === '', {timeout: 3000});

  await page.evaluate(() => Veldoria.page.message('The game has ended.', {lasting: true}));
  await new Promise((r) => setTimeout(r, 1100));
  await page.mouse.click(5, 5);
  await page.keyboard.press('KeyZ');
  assert.equal(await shown(page), 'The game has ended.');
  // Another message replaces it.
  await page.evaluate(() => Veldoria.page.message('Next.'));
  assert.equal(await shown(page), 'Next.');
});

// Where a message lies: on the screen, over none of the picture (its
// cities and the game's own messages, a SAVE FAILED among them), in a
// window and on phones held either way.
test('a long message hides nothing of the picture, in a window and on phones', async () => {
  const text =
    "The saved game could not be stored: the browser's storage for this page is " +
    'full. What was stored before is kept.';
  for (const device of ['1280x800', '1024x800', 'iPhone SE', 'iPhone 13 landscape']) {
    const context = await site.chromium.browser.createBrowserContext();
    const page = await context.newPage();
    if (KnownDevices[device]) {
      await page.emulate(KnownDevices[device]);
    } else {
      const [width, height] = device.split('x').map(Number);
      await page.setViewport({width, height});
    }
    await page.goto(site.server.url);
    await page.waitForFunction(() => window.Veldoria && Veldoria.page && Veldoria.page.frames > 0);
    await settle(page);
    await page.evaluate((t) => Veldoria.message(t, {lasting: true}), text);
    const {box, picture, screen} = await page.evaluate(() => {
      const p = Veldoria.page.place,
        ratio = window.devicePixelRatio;
      const stage = document.getElementById('stage').getBoundingClientRect();
      return {
        box: document.getElementById('message').getBoundingClientRect().toJSON(),
        picture: {
          left: stage.left + p.x / ratio,
          top: stage.top + p.y / ratio,
          right: stage.left + (p.x + p.w) / ratio,
          bottom: stage.top + (p.y + p.h) / ratio,
        },
        screen: [window.innerWidth, window.innerHeight],
      };
    });
    const over =
      box.left < picture.right - 1 &&
      picture.left < box.right - 1 &&
      box.top < picture.bottom - 1 &&
      picture.top < box.bottom - 1;
    assert.ok(
      !over,
      `${device}: the message ${JSON.stringify(box)} lies over the picture ` +
        JSON.stringify(picture)
    );
    assert.ok(
      box.left >= 0 &&
        box.top >= 0 &&
        box.right <= screen[0] + 0.5 &&
        box.bottom <= screen[1] + 0.5,
      `${device}: the message lies off the screen`
    );
    await context.close();
  }
});
