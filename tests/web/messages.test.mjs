// The page's messages: laid over the picture (which keeps its size), in the
// player's words, gone after their time or at the next action, and read out
// as a polite status.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {servedPage, open, settle} from './harness.mjs';

const site = servedPage();

const shown = (page) => page.evaluate(() => Veldoria.message.text());
const place = (page) => page.evaluate(() => {
  const p = Veldoria.page.place;
  const stage = document.getElementById('stage').getBoundingClientRect();
  return {x: p.x, y: p.y, w: p.w, h: p.h, stage: [stage.width, stage.height]};
});

test('a message lies over the picture, speaks of the score table and goes at the next action',
     async () => {
  const page = await open(site.chromium.browser, site.server.url);
  await page.setViewport({width: 1280, height: 800});
  await settle(page);
  const before = await place(page);
  const box = await page.$eval('#message', (m) => ({role: m.getAttribute('role'),
                                                     live: m.getAttribute('aria-live')}));
  assert.deepEqual(box, {role: 'status', live: 'polite'});

  // No game has ended yet: there is no score table, and no file is named.
  await page.click('#files-menu summary');
  await page.click('#get-scores');
  const text = await shown(page);
  assert.equal(text, 'There is no score table yet.');
  assert.doesNotMatch(text, /VELDORIA|\.SCR|\.SAV/);
  assert.deepEqual(await place(page), before, 'the picture keeps its place and size');
  const size = await page.$eval('#message', (m) => {
    const r = m.getBoundingClientRect();
    return {fontSize: parseFloat(getComputedStyle(m).fontSize), top: r.top,
            stageTop: document.getElementById('stage').getBoundingClientRect().top};
  });
  assert.ok(size.fontSize >= 16, 'at least 16 px');
  assert.ok(size.top >= size.stageTop, 'over the picture, not above it');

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
