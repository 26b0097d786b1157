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

// A phone of 320 x 568 CSS pixels with a touch screen, at two device pixels
// to one; the game at its command prompt after a few turns.
async function onAPhone(passes, downloads = null) {
  const page = await open(site.chromium.browser, site.server.url, downloads);
  await page.setViewport({
    width: 320,
    height: 568,
    deviceScaleFactor: 2,
    hasTouch: true,
    isMobile: true,
  });
  await page.waitForFunction(() => Veldoria.page.frames > 0, {timeout: 30000});
  await playAlong(page, {actions: Array(passes).fill('P'), done: (r, left) => left === 0});
  return page;
}

const isOpen = (page) => page.evaluate(() => Veldoria.chronicle.isOpen());

// Whether a tap at the middle of each of these controls reaches it, none of
// them under anything else; their boxes in CSS pixels.
async function reachable(page, selectors) {
  return page.evaluate((list) => {
    const out = {};
    for (const s of list) {
      const b = document.querySelector(s).getBoundingClientRect();
      const top = document.elementFromPoint(b.left + b.width / 2, b.top + b.height / 2);
      out[s] = {reached: !!top && !!top.closest(s), w: b.width, h: b.height};
    }
    return out;
  }, selectors);
}

test('on a phone the chronicle closes by a tap, and the Files menu works over it', async () => {
  const page = await onAPhone(2, work);
  // No room for the toolbar's Chronicle button: the Files menu opens it.
  assert.equal(await page.$eval('#chronicle-toggle', (b) => b.offsetParent), null);
  await page.tap('#files-menu summary');
  assert.equal(await page.$eval('#show-chronicle', (b) => b.textContent), 'Show chronicle');
  await page.tap('#show-chronicle');
  await page.waitForFunction(() => Veldoria.chronicle.isOpen());
  assert.ok(await page.evaluate(() => Veldoria.page.held()));
  // Its close control, a fingertip each way, and none of its controls
  // under anything.
  const bar = ['#chronicle-close', '#chronicle-play', '#chronicle-back', '#chronicle-on'];
  for (const [s, b] of Object.entries(await reachable(page, bar))) {
    assert.ok(b.reached, `${s} is covered`);
    assert.ok(b.w >= 44 && b.h >= 44, `${s} is ${b.w} x ${b.h}`);
  }
  // The Files menu opens over the view: every one of its buttons can be
  // tapped, and Download chronicle gives the record while the view shows.
  await page.tap('#files-menu summary');
  const items = await page.$$eval('#files-menu .menu-items button', (l) =>
    l.filter((b) => b.offsetParent).map((b) => '#' + b.id)
  );
  assert.ok(items.includes('#get-chronicle') && items.includes('#copy-link'), items.join(' '));
  for (const [s, b] of Object.entries(await reachable(page, items))) assert.ok(b.reached, s);
  assert.equal(await page.$eval('#show-chronicle', (b) => b.textContent), 'Hide chronicle');
  const file = join(work, 'veldoria-chronicle.csv');
  rmSync(file, {force: true});
  await page.tap('#get-chronicle');
  for (let i = 0; i < 100 && !existsSync(file); i++) await new Promise((r) => setTimeout(r, 50));
  assert.match(readFileSync(file, 'utf8'), /^turn,faction,cities_olympians,/);
  assert.ok(await isOpen(page), 'the download closed the view');
  // A tap on Close: the game again, let go.
  await page.tap('#chronicle-close');
  assert.equal(await isOpen(page), false);
  assert.equal(await page.$eval('#chronicle-bar', (b) => b.hidden), true);
  assert.ok(!(await page.evaluate(() => Veldoria.page.held())));
  // The Files menu's item closes it too, and Esc.
  for (const how of ['menu', 'Escape']) {
    await page.tap('#files-menu summary');
    await page.tap('#show-chronicle');
    await page.waitForFunction(() => Veldoria.chronicle.isOpen());
    if (how === 'menu') {
      await page.tap('#files-menu summary');
      await page.tap('#show-chronicle');
    } else {
      await page.keyboard.press('Escape');
    }
    assert.equal(await isOpen(page), false, how);
  }
  assert.equal(await page.$eval('#show-chronicle', (b) => b.textContent), 'Show chronicle');
  assert.deepEqual(page.veldoriaErrors, []);
  await page.close();
});

// The turn the view shows (an index into its record's turns), and whether
// it plays on.
const shown = (page) => page.evaluate(() => Module._veldoria_web_chronicle_shown());
const playing = (page) => page.evaluate(() => Module._veldoria_web_chronicle_playing() === 1);

// Until the view's own clock (the browser's frames) has moved on by ms.
const framesFor = (page, ms) =>
  page.evaluate(
    (wait) =>
      new Promise((done) => {
        const from = performance.now();
        const frame = (t) => (t - from >= wait ? done() : requestAnimationFrame(frame));
        requestAnimationFrame(frame);
      }),
    ms
  );

test("on a phone the slider takes a finger's band, and Play and Pause by touch move and stop the turns", async () => {
  const page = await onAPhone(4);
  await page.keyboard.press('F4');
  await page.waitForFunction(() => Veldoria.chronicle.isOpen());
  const turns = await page.evaluate(() => Module._veldoria_web_chronicle_open());
  assert.ok(turns >= 12, `${turns} turns`);
  // The slider's band in CSS pixels of the page: a fingertip high.
  const band = await page.evaluate(() => {
    const r = devicePixelRatio;
    const at = Module._veldoria_web_chronicle_band(Math.ceil(Veldoria.page.fingerPx * r)) >> 2;
    const [x, y, w, h] = Module.HEAP32.subarray(at, at + 4);
    const box = Veldoria.element('chronicle').getBoundingClientRect();
    return {left: box.left + x / r, top: box.top + y / r, w: w / r, h: h / r};
  });
  assert.ok(band.h >= 44, `the band is ${band.h} px high`);
  // A tap at its top row picks the first turn, one at its bottom row the
  // last; one just above it is a chart's, and moves nothing.
  await page.touchscreen.tap(band.left + 2, band.top + 1);
  assert.equal(await shown(page), 0);
  await page.touchscreen.tap(band.left + band.w - 2, band.top + band.h - 1);
  assert.equal(await shown(page), turns - 1);
  await page.touchscreen.tap(band.left + 2, band.top - 2);
  assert.equal(await shown(page), turns - 1);
  // A turn back and on by touch.
  await page.tap('#chronicle-back');
  await page.tap('#chronicle-back');
  await page.tap('#chronicle-on');
  assert.equal(await shown(page), turns - 2);
  // Play from the first turn, at the slowest pace: the turns move on, and
  // the button offers to pause.
  for (let i = 0; i < 5; i++) await page.keyboard.press('Minus');
  await page.touchscreen.tap(band.left + 2, band.top + band.h / 2);
  assert.equal(await shown(page), 0);
  await page.tap('#chronicle-play');
  assert.ok(await playing(page));
  await page.waitForFunction(() => Module._veldoria_web_chronicle_shown() > 0);
  assert.match(await page.$eval('#chronicle-play', (b) => b.textContent), /Pause/);
  // Pause: the turn shown stays while the view's clock moves on.
  await page.tap('#chronicle-play');
  assert.equal(await playing(page), false);
  const paused = await shown(page);
  assert.ok(paused < turns - 1, 'the turns ran to the end before the pause');
  await framesFor(page, 1500);
  assert.equal(await shown(page), paused);
  assert.match(await page.$eval('#chronicle-play', (b) => b.textContent), /Play/);
  assert.deepEqual(page.veldoriaErrors, []);
  await page.close();
});
