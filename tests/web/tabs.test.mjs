// One game per browser: a second tab says that Veldoria is open in another
// tab and never writes the storage; playing there takes the game over with
// every file the first tab wrote, and the first tab then stands still.
import {test, before, after} from 'node:test';
import assert from 'node:assert/strict';
import {mkdtempSync, readFileSync, writeFileSync} from 'node:fs';
import {deflateRawSync} from 'node:zlib';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {servedPage, settle, replay, repo, canvasPixels} from './harness.mjs';
import {storedFiles, storedText, message, removeDir} from './webapp.mjs';

const site = servedPage();
let work;
before(() => {
  work = mkdtempSync(join(tmpdir(), 'veldoria-tabs-'));
});
after(() => removeDir(work));

// A tab of the browser context; started: wait for the game's first picture.
async function tab(context, started = true, address = '') {
  const page = await context.newPage();
  await page.setViewport({width: 1024, height: 800});
  page.errors = [];
  page.on('pageerror', (e) => page.errors.push(e));
  await page.goto(site.server.url + address);
  if (started) {
    await page.waitForFunction(() => Veldoria.page.frames > 0, {timeout: 30000});
    await settle(page);
  }
  return page;
}

const notice = (page) =>
  page
    .waitForFunction(
      () => {
        const box = document.getElementById('other-tab');
        return box && !box.hidden && box.textContent;
      },
      {timeout: 15000, polling: 100}
    )
    .then((h) => h.jsonValue());

const setVolume = (page, value) =>
  page.$eval(
    '#volume',
    (v, n) => {
      v.value = n;
      v.dispatchEvent(new Event('change'));
    },
    String(value)
  );

const conf = (page) => storedText(page, 'veldoria.conf');
const waitConf = (page, line) =>
  page.waitForFunction(
    async (l) => {
      const text = new TextDecoder().decode(
        Veldoria.storage.read('veldoria.conf') || new Uint8Array()
      );
      return text.split('\n').includes(l) && !Veldoria.storage.busy();
    },
    {timeout: 10000, polling: 100},
    line
  );

test('two tabs lose no file: only the tab holding the game writes, and a hand-over keeps all', async () => {
  const context = await site.chromium.browser.createBrowserContext();
  const a = await tab(context);
  const b = await tab(context, false);
  assert.match(await notice(b), /Veldoria is open in another tab\..*Play here/);
  assert.equal(await b.evaluate(() => Veldoria.page.frames), 0, 'no game runs in the second tab');

  // A uploads a saved game; B, not holding the game, takes a key and writes
  // nothing; a fresh look at the storage still sees the game.
  const save = replay(
    readFileSync(join(repo, 'tests/replay/golden/save-load.script'), 'utf8')
  ).save;
  writeFileSync(join(work, 'good.sav'), save);
  await (await a.$('#upload')).uploadFile(join(work, 'good.sav'));
  await message(a, /uploaded/);
  await b.bringToFront();
  await b.keyboard.press('Digit7');
  await b.evaluate(() => new Promise((r) => setTimeout(r, 500)));
  const c = await tab(context, false);
  assert.deepEqual((await storedFiles(c))['VELDORIA.SAV'], save);
  await c.close();

  await setVolume(a, 20);
  await waitConf(a, 'volume = 20');

  // B plays here: A hands over once its writes are done, and B starts with
  // A's files.
  // Input reaches only the tab in front, as for the player; the waits poll,
  // as a tab behind draws no frames.
  await b.bringToFront();
  await b.click('#other-tab button');
  await b.waitForFunction(() => Veldoria.page.frames > 0, {timeout: 30000, polling: 100});
  await settle(b);
  assert.match(await notice(a), /now played in another tab/);
  assert.deepEqual(
    Buffer.from(await b.evaluate(() => Array.from(Veldoria.storage.read('VELDORIA.SAV')))),
    save
  );
  assert.equal(await b.evaluate(() => Veldoria.page.setup.volume), 20);
  await b.select('#palette', 'accessible');
  await waitConf(b, 'palette = accessible');
  const both = await conf(b);
  assert.match(both, /^volume = 20$/m);
  assert.match(both, /^palette = accessible$/m);

  // A stands still: its keys and settings go nowhere, and it writes nothing.
  const frames = await a.evaluate(() => Veldoria.page.frames);
  await a.bringToFront();
  await a.keyboard.press('KeyE');
  await a.evaluate(() => Veldoria.page.change('volume', '90'));
  await a.evaluate(() => new Promise((r) => setTimeout(r, 500)));
  assert.equal(await a.evaluate(() => Veldoria.page.frames), frames);
  assert.equal(await conf(b), both);
  assert.deepEqual((await storedFiles(b))['VELDORIA.SAV'], save);

  // A plays again: it starts afresh with everything B wrote.
  await a.bringToFront();
  await a.click('#other-tab button');
  await a.waitForFunction(() => window.Veldoria && Veldoria.page.frames > 0, {
    timeout: 30000,
    polling: 100,
  });
  await settle(a);
  assert.deepEqual(
    [
      await a.evaluate(() => Veldoria.page.setup.volume),
      await a.evaluate(() => Veldoria.page.setup.palette),
    ],
    [20, 'accessible']
  );
  assert.match(await notice(b), /now played in another tab/);
  assert.deepEqual([...a.errors, ...b.errors], []);
  await context.close();
});

test('a recording watched beside the game takes nothing from the tab that plays', async () => {
  const context = await site.chromium.browser.createBrowserContext();
  const a = await tab(context);
  await a.select('#palette', 'accessible');
  await waitConf(a, 'palette = accessible');
  const script = readFileSync(join(repo, 'tests/replay/golden/won-level1.script'), 'utf8');
  const link = (text) =>
    'index.html#replay=' + deflateRawSync(Buffer.from(text)).toString('base64url');

  // The watch plays to its end, in the player's colours, asking no tab for
  // the game.
  const b = await tab(context, false, link(script) + '&pace=instant');
  await b.waitForFunction(() => Veldoria.watch.finished !== null, {timeout: 120000, polling: 100});
  assert.equal(await b.evaluate(() => Veldoria.watch.finished), 0);
  assert.equal(await b.evaluate(() => document.getElementById('other-tab')), null);
  // (In EGA's colours, had it not read A's settings.)
  assert.ok(!(await canvasPixels(b)).equals(replay(script).pixels), 'the watch is in EGA colours');
  assert.equal(await b.evaluate(() => document.getElementById('put-save').hidden), true);

  // A still holds the game and plays on.
  await a.bringToFront();
  const before = await a.evaluate(() => Veldoria.page.recording);
  await a.keyboard.press('Enter');
  await a.waitForFunction(
    (r) => Veldoria.page.recording !== r,
    {timeout: 10000, polling: 100},
    before
  );
  assert.equal(await a.evaluate(() => Veldoria.storage.holds()), true);

  // A damaged link reloads as the page of the player's own game, which is
  // open in A: it says so, and says why the recording was refused.
  const c = await tab(context, false, link('clock 100\nkey nonsense\n'));
  assert.match(await notice(c), /Veldoria is open in another tab\./);
  assert.match(await c.evaluate(() => Veldoria.message.text()), /This recording is damaged/);
  assert.equal(await c.evaluate(() => window.location.hash), '');
  assert.equal(await a.evaluate(() => Veldoria.storage.holds()), true);
  assert.deepEqual([...a.errors, ...b.errors, ...c.errors], []);
  await context.close();
});
