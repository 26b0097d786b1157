// A waiting page costs nothing: while the game waits for a key and nothing
// moves, no timer, animation frame or message of the page's own runs; the
// next key wakes the game at once.  (What it costs the browser is measured
// by bench/web/bench.mjs.)
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {servedPage, settle, replay, recording, rows} from './harness.mjs';

const site = servedPage();

// Count every callback of a timer, an animation frame or a MessagePort the
// page runs, from before its first script.
function countWakes() {
  window.wakes = [];
  const counted = (what, f) =>
    function (...args) {
      window.wakes.push(what);
      return typeof f === 'function' ? f.apply(this, args) : undefined;
    };
  for (const name of ['setTimeout', 'setInterval']) {
    const original = window[name];
    window[name] = (f, ms, ...args) =>
      original.call(window, counted(`${name} ${ms}`, f), ms, ...args);
  }
  const frame = window.requestAnimationFrame;
  window.requestAnimationFrame = (f) => frame.call(window, counted('animation frame', f));
  const port = Object.getOwnPropertyDescriptor(MessagePort.prototype, 'onmessage');
  Object.defineProperty(MessagePort.prototype, 'onmessage', {
    get() {
      return port.get.call(this);
    },
    set(f) {
      port.set.call(this, f && counted('message', f));
    },
  });
}

const quiet = async (page, ms) => {
  // A message on show fades on a timer of its own first.
  await page.waitForFunction(() => !Veldoria.message.text(), {timeout: 15000});
  await new Promise((r) => setTimeout(r, 1000));
  await page.evaluate(() => {
    window.wakes = [];
  });
  await new Promise((r) => setTimeout(r, ms));
  return page.evaluate(() => window.wakes);
};

test('while the game waits for a key nothing of the page runs', async () => {
  const context = await site.chromium.browser.createBrowserContext();
  const page = await context.newPage();
  await page.evaluateOnNewDocument(countWakes);
  await page.goto(site.server.url);
  await page.waitForFunction(() => Veldoria.page.frames > 0, {timeout: 30000});
  await settle(page);
  assert.deepEqual(await quiet(page, 6000), [], 'at the level question');
  // After a key (the sound now running), at the next question.
  await page.keyboard.press('Digit7');
  await settle(page);
  assert.equal(rows(replay(await recording(page)).dump)[4], 'STARTING NUMBER OF');
  assert.deepEqual(await quiet(page, 3000), [], 'at the next question');
  // A key still wakes it at once.
  await page.keyboard.press('Digit3');
  await page.waitForFunction(() => window.wakes.length > 0 || !Veldoria.page.waitingForKey, {
    timeout: 5000,
  });
  await context.close();
});
