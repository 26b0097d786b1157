// The saved game's download and upload: what goes out comes back, and an
// upload the game's own checks refuse leaves the stored game as it was.
import {test, before, after} from 'node:test';
import assert from 'node:assert/strict';
import {mkdtempSync, readFileSync, writeFileSync, existsSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {servedPage, open, settle, replay, storedFile, repo, playAlong} from './harness.mjs';

const site = servedPage();
let work;
before(() => {
  work = mkdtempSync(join(tmpdir(), 'veldoria-files-'));
});
after(() => {
  rmSync(work, {recursive: true, force: true});
});

// A saved game the game itself wrote: the golden save-load game's.
function goldenSave() {
  const script = readFileSync(join(repo, 'tests/replay/golden/save-load.script'), 'utf8');
  const {save} = replay(script);
  assert.ok(save, 'the save-load game leaves a saved game');
  return save;
}

async function upload(page, file) {
  const input = await page.$('#upload');
  await input.uploadFile(file);
  await page.waitForFunction(() => Veldoria.message.text() !== '');
  const message = await page.evaluate(() => Veldoria.message.text());
  await page.evaluate(() => Veldoria.message(''));
  return message;
}

async function download(page, button, name) {
  const file = join(work, name);
  rmSync(file, {force: true});
  await page.click('#files-menu summary');
  await page.click(button);
  for (let i = 0; i < 100 && !existsSync(file); i++) await new Promise((r) => setTimeout(r, 50));
  return readFileSync(file);
}

test('a saved game round-trips through upload and download; a damaged one is refused', async () => {
  const page = await open(site.chromium.browser, site.server.url, work);
  await settle(page);
  const good = goldenSave();
  writeFileSync(join(work, 'good.sav'), good);
  assert.match(await upload(page, join(work, 'good.sav')), /uploaded/);
  assert.deepEqual(await storedFile(page, 'VELDORIA.SAV'), good);
  assert.deepEqual(await download(page, '#get-save', 'VELDORIA.SAV'), good);

  // Damaged files: cut short, a number out of range, not text at all.
  const text = good.toString('latin1');
  const damaged = {
    short: text.slice(0, text.length / 2),
    range: text.replace(/^\s*\d+/, '9'),
    binary: Buffer.from([0, 1, 2, 255, 254]),
  };
  for (const [name, bytes] of Object.entries(damaged)) {
    writeFileSync(join(work, name + '.sav'), bytes);
    assert.match(await upload(page, join(work, name + '.sav')), /is not a saved game/, name);
    assert.deepEqual(await storedFile(page, 'VELDORIA.SAV'), good, name);
  }
  // And the stored game is still the good one after a reload.
  await page.reload();
  await page.waitForFunction(() => window.Veldoria && Veldoria.page && Veldoria.page.frames > 0);
  assert.deepEqual(await storedFile(page, 'VELDORIA.SAV'), good);

  // The new game offers it; erasing it (E) lasts through a reload too.
  await settle(page);
  await page.keyboard.press('KeyE');
  await settle(page);
  assert.equal(await storedFile(page, 'VELDORIA.SAV'), null);
  await page.waitForFunction(() => !Veldoria.storage.busy());
  await page.reload();
  await page.waitForFunction(() => window.Veldoria && Veldoria.page && Veldoria.page.frames > 0);
  assert.equal(await storedFile(page, 'VELDORIA.SAV'), null);
});

// A lock file that is no regular file makes every save fail: the game's
// screen says SAVE FAILED as ever, and the page's message names the lock
// file, so the player knows what stands in the way.
test('a save that a lock file in the way fails names the lock file in the message', async () => {
  const page = await open(site.chromium.browser, site.server.url, work);
  await page.waitForFunction(() => Veldoria.page.frames > 0);
  await page.evaluate(() => Veldoria.runtime.files.makeFolder('/veldoria/VELDORIA.LCK'));
  await playAlong(page, {actions: ['Q', '3'], done: (r, left) => left === 0});
  await page.waitForFunction(() => /VELDORIA\.LCK/.test(Veldoria.message.text()));
  assert.match(
    await page.evaluate(() => Veldoria.message.text()),
    /Nothing can be saved: the lock file VELDORIA\.LCK .*is not a regular file/
  );
  assert.equal(await storedFile(page, 'VELDORIA.SAV'), null);
  await page.close();
});
