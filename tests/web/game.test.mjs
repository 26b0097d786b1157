// A whole game played by key presses on the page ends on exactly the screen
// the headless runner shows for the page's own recording; the game it saved
// on the way survives a reload and loads.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {
  servedPage,
  open,
  settle,
  canvasPixels,
  replay,
  differingPixels,
  recording,
  playAlong,
  storedFile,
  rows,
} from './harness.mjs';

const site = servedPage();

test('a whole game by key presses ends on the screen of its recording', async () => {
  const page = await open(site.chromium.browser, site.server.url);
  // A turn passed, then the quit menu: save (3), quit (Q).
  await playAlong(page, {actions: ['P', 'Q', '3', 'Q']});
  assert.equal(await page.evaluate(() => Veldoria.page.finished), 0);
  const script = await recording(page);
  assert.ok(script.split('\n').filter((l) => / key /.test(l)).length > 10);
  const runner = replay(script);
  assert.match(runner.dump, /^phase QuitHandOver$|^phase End/m);
  assert.equal(differingPixels(await canvasPixels(page), runner.pixels), 0);
  // The page stored the same saved game the runner's game wrote.
  assert.deepEqual(await storedFile(page, 'VELDORIA.SAV'), runner.save);
  await page.close();
});

test('a saved game survives a reload and loads', async () => {
  const page = await open(site.chromium.browser, site.server.url);
  await playAlong(page, {actions: ['Q', '3'], done: (r, left) => left === 0});
  const saved = await storedFile(page, 'VELDORIA.SAV');
  assert.ok(saved && saved.length > 40);
  // The game's record went beside it, marked with that saved game, so a
  // game loaded from it goes on with its story.
  await page.waitForFunction(() => Veldoria.storage.read('VELDORIA.CHR') !== null);
  const record = (await storedFile(page, 'VELDORIA.CHR')).toString('latin1');
  assert.match(record, /^VELDORIA CHRONICLE [0-9]+\r?\nsaved [0-9a-f]{16}\r?\ncontinued 0/);
  assert.doesNotMatch(record, /^saved 0+\r?$/m);
  const cities = (dump) => dump.match(/^city .*$/gm).join('\n');
  const before = cities(replay(await recording(page)).dump);

  await page.reload();
  await page.waitForFunction(() => window.Veldoria && Veldoria.page && Veldoria.page.frames > 0);
  assert.deepEqual(await storedFile(page, 'VELDORIA.SAV'), saved);
  // The new game offers the saved one: load it (L), and the page shows what
  // the runner shows for that recording with that file.
  for (let i = 0; i < 6; i++) {
    await settle(page);
    const r = rows(replay(await recording(page), [], {'VELDORIA.SAV': saved}).dump);
    if (r[4] && r[4].includes('THERE IS A SAVED')) break;
    await page.keyboard.press(r[4] === 'LEVEL OF DIFFICULTY' ? '1' : 'Enter');
  }
  await page.keyboard.press('KeyL');
  await settle(page);
  const runner = replay(await recording(page), [], {'VELDORIA.SAV': saved});
  // The map is the saved one, and the page shows it as the runner does.
  assert.equal(cities(runner.dump), before);
  assert.match(rows(runner.dump)[5], /PRESS ANY KEY/);
  assert.equal(differingPixels(await canvasPixels(page), runner.pixels), 0);
  await page.close();
});
