// The on-screen keypad: on a touch screen it is there without asking, and
// its taps play exactly like the keys (the same characters and scan codes
// in the recording, the same screen as the runner's replay).
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {
  servedPage,
  open,
  canvasPixels,
  replay,
  differingPixels,
  recording,
  playAlong,
  keysOf,
} from './harness.mjs';

const site = servedPage();

test('keypad taps play like key presses', async () => {
  const page = await open(site.chromium.browser, site.server.url);
  await page.setViewport({width: 800, height: 900, hasTouch: true, isMobile: true});
  await page.reload();
  await page.waitForFunction(() => window.Veldoria && Veldoria.page && Veldoria.page.frames > 0);
  assert.equal(await page.$eval('#keypad', (k) => k.hidden), false);

  const tap = (key) => page.tap(`#keypad button[data-key="${key}"]`);
  const keypadKey = (k) => tap(k === 'Enter' ? 'Enter' : k.toUpperCase());
  // Start, place, and open the quit menu, all by taps.
  await playAlong(page, {actions: ['Q'], done: (r, left) => left === 0}, keypadKey);
  const tapped = await recording(page);
  assert.deepEqual(keysOf(tapped).slice(0, 3), ['7', '3', 'Enter']);
  assert.ok(keysOf(tapped).includes('Q'));
  const runner = replay(tapped);
  assert.match(runner.dump, /^row 4 QUIT \?/m);
  assert.equal(differingPixels(await canvasPixels(page), runner.pixels), 0);

  // Every key of the keypad gives what the keyboard's key gives.
  const pushed = () =>
    page.evaluate(() => {
      const got = window.veldoriaPushed;
      window.veldoriaPushed = [];
      return got;
    });
  await page.evaluate(() => {
    window.veldoriaPushed = [];
    const push = Veldoria.keys.push;
    Veldoria.keys.push = (ch, scan) => {
      window.veldoriaPushed.push([ch, scan]);
      push(ch, scan);
    };
  });
  const labels = await page.$$eval('#keypad button', (b) => b.map((x) => x.dataset.key));
  const named = {'Esc': 'Escape', 'Enter': 'Enter'};
  // Every key the game asks for: digits, Enter, the command letters, the
  // dialog choices, Y/N, ? and #; and Esc.
  for (const k of [...'0123456789APSMOHQLDEYRFN?#', 'Enter', 'Esc']) {
    assert.ok(labels.includes(k), k);
  }
  for (const label of labels) {
    await tap(label);
    const fromTap = await pushed();
    await page.keyboard.press(named[label] || label);
    const fromKey = await pushed();
    assert.equal(fromTap.length, 1, label);
    assert.deepEqual(fromTap, fromKey, label);
  }
});
