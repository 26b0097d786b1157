// The toolbar from the keyboard: a focused button, menu or menu item takes
// Enter and Space (and an open menu Esc), which work it and never reach the
// game; every other key still goes to the game.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {mkdtempSync, readFileSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join, resolve} from 'node:path';
import vm from 'node:vm';
import {servedPage, open, settle, recording, keysOf, builtPage} from './harness.mjs';

const site = servedPage();

// Start counting the keys that go to the game.
const watchKeys = (page) =>
  page.evaluate(() => {
    window.veldoriaPushed = [];
    const push = Veldoria.keys.push;
    Veldoria.keys.push = (ch, scan) => {
      window.veldoriaPushed.push(ch);
      push(ch, scan);
    };
  });
const pushed = (page) => page.evaluate(() => window.veldoriaPushed.splice(0));
const state = (page) =>
  page.evaluate(() => ({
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
  assert.deepEqual(await state(page), {
    focus: 'Settings',
    settings: true,
    files: false,
    sound: 'Sound on',
    message: '',
  });
  // Tab goes on into the open menu: the volume is next.
  await page.keyboard.press('Tab');
  assert.equal((await state(page)).focus, 'volume');
  await page.keyboard.press('Escape');
  assert.deepEqual(await state(page), {
    focus: 'Settings',
    settings: false,
    files: false,
    sound: 'Sound on',
    message: '',
  });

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
  assert.deepEqual(await state(page), {
    focus: 'Files',
    settings: false,
    files: false,
    sound: 'Sound on',
    message: 'There is no score table yet.',
  });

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

// The game's tables, as its own tool writes them from the C++ ones (the one
// built for node with the page), into a folder of the test's own.
function gameTables() {
  const tool = resolve(builtPage, '../tools/page_tables/veldoria-page-tables.js');
  const dir = mkdtempSync(join(tmpdir(), 'veldoria-tables-'));
  try {
    const file = join(dir, 'tables.js');
    execFileSync(process.execPath, ['--no-experimental-fetch', tool, file]);
    const context = {};
    vm.runInNewContext(readFileSync(file, 'utf8'), context);
    return JSON.parse(JSON.stringify(context.Veldoria.tables));
  } finally {
    rmSync(dir, {recursive: true, force: true});
  }
}

test("the page's keys are the game's: every physical key and every typed character", async () => {
  const tables = gameTables();
  const page = await open(site.chromium.browser, site.server.url);
  await settle(page);
  assert.deepEqual(await page.evaluate(() => Veldoria.tables), tables);

  const event = (code, key) => ({
    code,
    key,
    ctrlKey: false,
    altKey: false,
    metaKey: false,
    isComposing: false,
  });
  // A physical key whose key name is no character: the table's character
  // and scan code, or nothing for the keys the page leaves to the browser.
  const codes = Object.keys(tables.keys);
  const physical = await page.evaluate(
    (codes, blank) =>
      codes.map((code) => {
        return Veldoria.keys.fromEvent(Object.assign({}, blank, {code}));
      }),
    codes,
    event('', 'Unidentified')
  );
  assert.deepEqual(
    physical,
    codes.map((code) => {
      const [scan, ch, browserKeeps] = tables.keys[code];
      return browserKeeps ? null : [ch, scan];
    })
  );
  // A character with no physical key (an on-screen keyboard): the scan code
  // of the US key that types it.
  const characters = tables.usScans.map((_, i) => String.fromCharCode(32 + i));
  const typed = await page.evaluate(
    (characters, blank) =>
      characters.map((key) => {
        return Veldoria.keys.fromEvent(Object.assign({}, blank, {key}));
      }),
    characters,
    event('', '')
  );
  assert.deepEqual(
    typed,
    characters.map((c, i) => [c.charCodeAt(0), tables.usScans[i]])
  );
});
