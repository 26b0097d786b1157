// The page's chronicle: Files > Download chronicle gives the record of the
// game so far, the same CSV the headless runner writes for the page's own
// recording; F4 or the toolbar's button show it over the picture while the
// game waits, and none of its keys reach the game; it shows by itself once
// the player leaves a game's scoreboard.
import {test, before, after} from 'node:test';
import assert from 'node:assert/strict';
import {mkdtempSync, readFileSync, existsSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {
  servedPage,
  open,
  playAlong,
  recording,
  replay,
  canvasPixels,
  differingPixels,
} from './harness.mjs';

const site = servedPage();
let work;
before(() => {
  work = mkdtempSync(join(tmpdir(), 'veldoria-chronicle-'));
});
after(() => {
  rmSync(work, {recursive: true, force: true});
});

test("Download chronicle gives the record the runner writes for the page's recording", async () => {
  const page = await open(site.chromium.browser, site.server.url, work);
  // Two turns of the player passed, then the game waits at the prompt.
  await playAlong(page, {actions: ['P', 'P', 'Q'], done: (r, left) => left === 1});
  const file = join(work, 'veldoria-chronicle.csv');
  await page.click('#files-menu summary');
  await page.click('#get-chronicle');
  for (let i = 0; i < 100 && !existsSync(file); i++) await new Promise((r) => setTimeout(r, 50));
  const csv = readFileSync(file, 'utf8');
  const lines = csv.split('\r\n');
  assert.match(lines[0], /^turn,faction,cities_olympians,armies_olympians,regions_olympians,/);
  // The two turns of the player and those of the computer factions between.
  assert.ok(lines.filter((l) => /^\d+,olympians,/.test(l)).length >= 2, csv);
  const chronicle = join(work, 'runner.csv');
  replay(await recording(page), ['--chronicle', chronicle]);
  assert.equal(csv, readFileSync(chronicle, 'utf8'));
  await page.close();
});

test('F4 and the toolbar open the chronicle over the picture; the game waits and takes none of its keys', async () => {
  const page = await open(site.chromium.browser, site.server.url, work);
  await playAlong(page, {actions: ['P', 'P'], done: (r, left) => left === 1});
  const screen = await canvasPixels(page);
  const before = await recording(page);
  const shown = () => page.evaluate(() => !Veldoria.element('chronicle').hidden);
  await page.keyboard.press('F4');
  assert.ok(await shown());
  assert.ok(await page.evaluate(() => Veldoria.page.held()));
  // A picture of its own: the chronicle's canvas is drawn, not black.
  const drawn = await page.evaluate(() => {
    const c = Veldoria.element('chronicle');
    const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    let lit = 0;
    for (let i = 0; i < d.length; i += 4) lit += d[i] + d[i + 1] + d[i + 2] > 0 ? 1 : 0;
    return lit;
  });
  assert.ok(drawn > 1000, `only ${drawn} pixels drawn`);
  const clock = await page.evaluate(() => Veldoria.page.secondsOfDay());
  for (const key of ['ArrowLeft', 'Home', 'Space', 'KeyP', 'Digit1', 'Enter']) {
    await page.keyboard.press(key);
  }
  await new Promise((r) => setTimeout(r, 500));
  assert.equal(await page.evaluate(() => Veldoria.page.secondsOfDay()), clock);
  await page.keyboard.press('Escape');
  assert.ok(!(await shown()));
  assert.ok(!(await page.evaluate(() => Veldoria.page.held())));
  // The toolbar's button opens and closes it too.
  await page.click('#chronicle-toggle');
  assert.ok(await shown());
  await page.click('#chronicle-toggle');
  assert.ok(!(await shown()));
  // None of its keys reached the game: the same recording, the same picture.
  assert.equal(await recording(page), before);
  assert.equal(differingPixels(await canvasPixels(page), screen), 0);
  // The game goes on (a pass), and its recording replays to its picture.
  await playAlong(page, {actions: ['P', 'Q'], done: (r, left) => left === 1});
  const runner = replay(await recording(page));
  assert.equal(differingPixels(await canvasPixels(page), runner.pixels), 0);
  await page.close();
});

// A saved game the Olympians lose at once: city 1 with 1 army beside two
// cities of 60; the three computer factions share the rest.
function lostSave() {
  let text = ' 1 \r\n 3 \r\n';
  for (let c = 1; c <= 43; c++) {
    const colour = c === 1 ? 1 : c % 3 === 0 ? 8 : c % 3 === 1 ? 4 : 2;
    const armies = c === 1 ? 1 : c === 2 || c === 3 ? 60 : 20;
    text += ' ' + String(colour).padEnd(13) + ' ' + armies + ' \r\n';
  }
  return text + ' 10 \r\n 20 \r\n 30 \r\n';
}

test('the chronicle shows by itself once the player leaves the scoreboard', async () => {
  const page = await open(site.chromium.browser, site.server.url);
  const save = join(work, 'lost.sav');
  writeFileSync(save, lostSave());
  await (await page.$('#upload')).uploadFile(save);
  await page.waitForFunction(() => /uploaded/.test(Veldoria.message.text()));
  await page.reload();
  await page.waitForFunction(() => Veldoria.page.frames > 0, {timeout: 30000});
  // Load it, pass, concede once eliminated: the scoreboard.
  const scored = (dump) => /^phase RecordResult$/m.test(dump);
  await playAlong(page, {
    files: {'VELDORIA.SAV': lostSave()},
    actions: Array(20).fill('P'),
    answer: (r) =>
      r[4] && r[4].trim() === 'THERE IS A SAVED'
        ? ['l']
        : r[4] && r[4].trim() === 'YOU ARE ELIMINATED'
          ? ['1']
          : null,
    done: (r, left, dump) => scored(dump),
  });
  const isOpen = () => page.evaluate(() => Veldoria.chronicle.isOpen());
  assert.equal(await isOpen(), false, 'the scoreboard is seen first');
  // A new game: the story of the one just lost, before its first question.
  await page.keyboard.press('KeyN');
  await page.waitForFunction(() => Veldoria.chronicle.isOpen(), {timeout: 30000});
  assert.ok(await page.evaluate(() => Veldoria.page.held()));
  await page.keyboard.press('Escape');
  assert.equal(await isOpen(), false);
  await page.waitForFunction(() => Veldoria.page.waitingForKey, {timeout: 30000});
  // The view changed nothing: the recording replays to the page's picture,
  // the new game's first question.
  const runner = replay(await recording(page), [], {'VELDORIA.SAV': lostSave()});
  assert.match(runner.dump, /^phase NewGame$/m);
  assert.equal(differingPixels(await canvasPixels(page), runner.pixels), 0);
  assert.deepEqual(page.veldoriaErrors, []);
  await page.close();
});
