// Sound: browsers allow it only after a gesture, so the page makes no sound
// (and no audio context) until the first key; after it, the game's tones
// play.  The mute button silences them.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {servedPage, open, settle, play} from './harness.mjs';

const site = servedPage();

test('audio starts at the first key and the game then sounds its tones', async () => {
  const page = await open(site.chromium.browser, site.server.url);
  await settle(page);
  assert.equal(await page.evaluate(() => Veldoria.audio.state()), 'none');
  await page.keyboard.press('Digit7');
  await page.waitForFunction(() => Veldoria.audio.state() === 'running', {timeout: 5000});
  // The draw for who plays first clicks.
  await play(page, ['Digit3', 'Enter']);
  await page.waitForFunction(() => Veldoria.audio.sounded() > 0, {timeout: 10000});

  await page.click('#mute');
  assert.equal(await page.evaluate(() => Veldoria.audio.muted()), true);
  assert.equal(await page.$eval('#mute', (b) => b.textContent), 'Sound off');
});
