// The toolbar from the keyboard: a focused button, menu or menu item takes
// Enter and Space (and an open menu Esc), which work it and never reach the
// game; every other key still goes to the game.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {servedPage, open, settle, recording, keysOf} from './harness.mjs';

const site = servedPage();

// Start counting the keys that go to the game.
const watchKeys = (page) => page.evaluate(() => {
  window.veldoriaPushed = [];
  const push = Veldoria.keys.push;
  Veldoria.keys.push = (ch, scan) => {
    window.veldoriaPushed.push(ch);
    push(ch, scan);
  };
});
const pushed = (page) => page.evaluate(() => window.veldoriaPushed.splice(0));
const state = (page) => page.evaluate(() => ({
  focus: document.activeElement.id || document.activeElement.textContent.trim(),
  settings: document.getElementById('settings-menu').open,
  files: document.getElementById('files-menu').open,
  sound: document.getElementById('mute').textContent,
  message: Veldoria.message.text(),
}));

test('Enter and Space work the focused control, and the game gets no key', async () => {
  const page = await open(site.chromium.browser, site.server.url);
  await settle(page);
  await watchKeys(page);
  const before = keysOf(await recording(page));

  await page.focus('#settings-menu summary');
  await page.keyboard.press('Enter');
  assert.deepEqual(await state(page), {focus: 'Settings', settings: true, files: false,
                                       sound: 'Sound on', message: ''});
  // Tab goes on into the open menu: the volume is next.
  await page.keyboard.press('Tab');
  assert.equal((await state(page)).focus, 'volume');
  await page.keyboard.press('Escape');
  assert.deepEqual(await state(page), {focus: 'Settings', settings: false, files: false,
                                       sound: 'Sound on', message: ''});

  await page.focus('#mute');
  await page.keyboard.press('Space');
  await page.waitForFunction(() => document.getElementById('mute').textContent === 'Sound off');
  assert.equal((await state(page)).focus, 'mute', 'a control worked by key keeps the focus');
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => document.getElementById('mute').textContent === 'Sound on');

  await page.focus('#files-menu summary');
  await page.keyboard.press('Space');
  assert.equal((await state(page)).files, true);
  await page.focus('#get-scores');
  await page.keyboard.press('Enter');
  assert.deepEqual(await state(page), {focus: 'Files', settings: false, files: false,
                                       sound: 'Sound on', message: 'There is no score table yet.'});

  assert.deepEqual(await pushed(page), [], 'no key reached the game');
  await settle(page);
  assert.deepEqual(keysOf(await recording(page)), before);

  // What no control takes is the game's: the level, typed with the focus
  // on the Files menu.
  await page.keyboard.press('Digit7');
  assert.deepEqual(await pushed(page), ['7'.charCodeAt(0)]);
  await settle(page);
  assert.deepEqual(keysOf(await recording(page)), [...before, '7']);
});

test('a control clicked gives the keys back to the game', async () => {
  const page = await open(site.chromium.browser, site.server.url);
  await settle(page);
  await watchKeys(page);
  await page.click('#mute');
  await page.waitForFunction(() => document.getElementById('mute').textContent === 'Sound off');
  await page.keyboard.press('Enter');
  assert.deepEqual(await pushed(page), [13]);
  assert.equal((await state(page)).sound, 'Sound off');
});
