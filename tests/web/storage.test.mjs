// The browser's storage: when it is full (the quota at 1 byte or 100 KB) a
// write that fails is reported in the page, a saved game's with the game's
// error tone, the game goes on taking keys and the stored files stay as
// they were; at the first save the page asks the browser to keep its
// storage, and says once when it will not.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {join} from 'node:path';
import {servedPage, open, settle, playAlong, replay, recording, rows, repo} from './harness.mjs';
import {storedFiles, shownMessage} from './webapp.mjs';

const site = servedPage();

// Record the tones the game sounds.
const listenToTones = (page) =>
  page.evaluate(() => {
    window.tonesHeard = [];
    const tone = Veldoria.audio.tone;
    Veldoria.audio.tone = (hertz, seconds) => {
      window.tonesHeard.push(hertz);
      tone(hertz, seconds);
    };
  });
const question = async (page) => rows(replay(await recording(page)).dump);
const untilIdle = (page) => page.waitForFunction(() => !Veldoria.storage.busy(), {timeout: 10000});

test('a full storage: each failed write is said, the game goes on, the stored files stay', async () => {
  for (const quota of [1, 100 * 1024]) {
    const page = await open(site.chromium.browser, site.server.url);
    await settle(page);
    const cdp = await page.createCDPSession();
    await cdp.send('Storage.overrideQuotaForOrigin', {
      origin: new URL(site.server.url).origin,
      quotaSize: quota,
    });
    const messages = [];
    await page.exposeFunction('noteMessage', (text) => messages.push(text));
    await page.evaluate(() => {
      const shown = document.getElementById('message');
      new MutationObserver(() => {
        if (shown.textContent) window.noteMessage(shown.textContent);
      }).observe(shown, {childList: true, characterData: true, subtree: true});
    });
    const before = await storedFiles(page);

    // A setting changed, then the level: the game takes the key at once.
    await page.$eval('#volume', (v) => {
      v.value = '30';
      v.dispatchEvent(new Event('change'));
    });
    await page.keyboard.press('Digit7');
    await settle(page);
    assert.equal((await question(page))[4], 'STARTING NUMBER OF', `quota ${quota}`);
    await untilIdle(page);
    const settings = (await storedFiles(page))['veldoria.conf'];
    const settingsRefused = messages.some((m) => /settings could not be stored/.test(m));
    if (settingsRefused) assert.deepEqual(settings, before['veldoria.conf'], `quota ${quota}`);
    else assert.match(String(settings), /^volume = 30$/m, `quota ${quota}`);
    if (quota === 1) assert.ok(settingsRefused, messages.join('\n'));

    // A saved game from the quit menu, then back to the game.
    await playAlong(page, {actions: [], done: (r) => r[5] && r[5].trim() === 'ACTION ?:'});
    await listenToTones(page);
    for (const key of ['KeyQ', 'Digit3']) {
      await page.keyboard.press(key);
      await settle(page);
    }
    await untilIdle(page);
    const saved = (await storedFiles(page))['VELDORIA.SAV'];
    const saveRefused = messages.some((m) => /saved game could not be stored/.test(m));
    if (saveRefused) {
      assert.equal(saved, undefined, `quota ${quota}`);
      assert.ok(
        (await page.evaluate(() => window.tonesHeard)).includes(100),
        "the game's error tone"
      );
    } else {
      assert.ok(saved && saved.length > 40, `quota ${quota}`);
    }
    if (quota === 1) assert.ok(saveRefused, messages.join('\n'));
    // The player hears of the files they know by what they are, never by
    // a file's name, nor of the game's own lock file.
    for (const m of messages) assert.doesNotMatch(m, /game's file|VELDORIA\.|\.LCK|\.conf/);
    await page.keyboard.press('Digit1');
    await settle(page);
    assert.equal((await question(page))[5].trim(), 'ACTION ?:');

    // An upload under the same quota.
    const good = replay(
      readFileSync(join(repo, 'tests/replay/golden/save-load.script'), 'utf8')
    ).save;
    const stored = await storedFiles(page);
    const err = await page.evaluate(
      (bytes) =>
        new Promise((done) => {
          Veldoria.storage.replace('VELDORIA.SAV', new Uint8Array(bytes), (e) => done(e && e.name));
        }),
      Array.from(good)
    );
    if (err) {
      assert.equal(err, 'QuotaExceededError');
      assert.match(
        await shownMessage(page),
        /saved game could not be stored: the browser's storage/
      );
      assert.deepEqual((await storedFiles(page))['VELDORIA.SAV'], stored['VELDORIA.SAV']);
      // The game's own copy is the stored one too: what it loads is what lasts.
      assert.deepEqual(
        await page.evaluate(() => {
          const b = Veldoria.storage.read('VELDORIA.SAV');
          return b ? Array.from(b) : null;
        }),
        stored['VELDORIA.SAV'] ? Array.from(stored['VELDORIA.SAV']) : null
      );
    } else {
      assert.deepEqual((await storedFiles(page))['VELDORIA.SAV'], good);
    }
    if (quota === 1) assert.ok(err);
    assert.deepEqual(page.veldoriaErrors, []);
    await page.browserContext().close();
  }
});

test('the first save asks the browser to keep the storage, and says once if it will not', async () => {
  for (const granted of [false, true]) {
    const context = await site.chromium.browser.createBrowserContext();
    const page = await context.newPage();
    await page.evaluateOnNewDocument((yes) => {
      window.persistAsked = 0;
      navigator.storage.persisted = () => Promise.resolve(false);
      navigator.storage.persist = () => {
        window.persistAsked++;
        return Promise.resolve(yes);
      };
    }, granted);
    await page.goto(site.server.url);
    await page.waitForFunction(() => Veldoria.page.frames > 0);
    await settle(page);
    const store = (bytes) =>
      page.evaluate(
        (b) =>
          new Promise((done) => {
            Veldoria.storage.replace('VELDORIA.SAV', new Uint8Array(b), done);
          }),
        bytes
      );
    await page.select('#palette', 'accessible');
    await page.waitForFunction(() => Veldoria.storage.read('veldoria.conf') !== null);
    await untilIdle(page);
    assert.equal(await page.evaluate(() => window.persistAsked), 0, 'not before a save');
    await store([1, 2, 3]);
    await page.waitForFunction(() => window.persistAsked === 1);
    const warning = /may clear the game's storage.*Files > Download saved game/;
    if (granted) {
      await new Promise((r) => setTimeout(r, 300));
      assert.doesNotMatch(await shownMessage(page), warning);
    } else {
      await page.waitForFunction(
        (p) => new RegExp(p).test(Veldoria.message.text()),
        {},
        warning.source
      );
      await page.evaluate(() => Veldoria.message(''));
    }
    await store([4, 5, 6]);
    await new Promise((r) => setTimeout(r, 300));
    assert.equal(await page.evaluate(() => window.persistAsked), 1, 'asked once');
    assert.doesNotMatch(await shownMessage(page), warning);
    await context.close();
  }
});
