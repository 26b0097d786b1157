// One click or tap on a city, hop by hop: the page calls into the game once
// for the pointer's move and once for the click (the keys go straight into
// the game's buffer), the game tells the page what changed (the city line,
// the layout, each new frame), and the page draws once for each of those
// changes, never asking the game for its layout.  On a touch screen the tap
// names the city in the line under the picture before its keys count, and
// the line stays once the finger is lifted.  A recording watched, which has
// no pointer, is laid out all the same.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {join} from 'node:path';
import {deflateRawSync} from 'node:zlib';
import {
  servedPage,
  open,
  settle,
  recording,
  keysOf,
  cityPoints,
  pagePoint,
  playAlong,
  repo,
} from './harness.mjs';

const site = servedPage();
const cities = cityPoints();
const askedForCity = (r) => r[6] && r[6].trim() === 'DEST/CITY: ?';

// Count, from now on, the page's calls into the game (every function it
// exports), what the game tells the page has changed, and the page's draws;
// and note each line the game gives for under the picture, with the
// recording as it stood then.
function countFromNow(page) {
  return page.evaluate(() => {
    const seen = (window.veldoriaSeen = {
      calls: [],
      changes: [],
      lines: [],
      draws: Veldoria.page.draws,
    });
    for (const name of Object.keys(Module).filter((k) => k.startsWith('_veldoria_web_'))) {
      const call = Module[name];
      Module[name] = function (...args) {
        seen.calls.push(name);
        return call.apply(this, args);
      };
    }
    for (const name of ['present', 'cityLine', 'layout', 'pointer']) {
      const told = Veldoria.page[name];
      Veldoria.page[name] = function (...args) {
        seen.changes.push(name);
        if (name === 'cityLine')
          seen.lines.push({text: args[0], recording: Veldoria.page.recording});
        return told.apply(this, args);
      };
    }
  });
}

// Once the game has taken keys after the recording `before` and waits for
// the next one (read without calling into the game), what was counted.
async function countedAfter(page, before) {
  await page.waitForFunction(
    (b) => Veldoria.page.recording !== b && Veldoria.page.waitingForKey,
    {},
    before
  );
  return page.evaluate(() => {
    const seen = window.veldoriaSeen;
    return {
      calls: seen.calls,
      changes: seen.changes,
      lines: seen.lines,
      draws: Veldoria.page.draws - seen.draws,
    };
  });
}

// The Olympians' first city (where the plain player places), while the game
// asks for a city.
async function cityAsked(page) {
  let city = null;
  await playAlong(page, {
    actions: [],
    done: (r, left, dump) => {
      if (!askedForCity(r)) return false;
      city = dump.match(/^city (\d+) colour 1 /m)[1];
      return true;
    },
  });
  return city;
}

test('a click on a city calls into the game at most three times and draws once per change', async () => {
  const page = await open(site.chromium.browser, site.server.url + '?keypad=on');
  const city = await cityAsked(page);
  const before = await recording(page);
  const [x, y] = cities[city];
  const at = await pagePoint(page, x + 4, y + 4);
  await countFromNow(page);
  await page.mouse.click(...at);
  const seen = await countedAfter(page, before);
  await settle(page);
  assert.deepEqual(keysOf(await recording(page)).slice(-(city.length + 1)), [...city, 'Enter']);
  assert.ok(seen.calls.length <= 3, JSON.stringify(seen.calls));
  assert.ok(seen.calls.includes('_veldoria_web_click'), JSON.stringify(seen.calls));
  // The city was named, and the game's screen changed: at least those two.
  assert.ok(
    seen.changes.includes('cityLine') && seen.changes.includes('present'),
    JSON.stringify(seen.changes)
  );
  assert.equal(seen.draws, seen.changes.length, JSON.stringify(seen.changes));
  assert.deepEqual(page.veldoriaErrors, []);
});

test('a tap on a city on a phone names it before the city is entered', async () => {
  const page = await open(site.chromium.browser, site.server.url);
  await page.setViewport({width: 390, height: 844, hasTouch: true, isMobile: true});
  await page.reload();
  await page.waitForFunction(() => window.Veldoria && Veldoria.page && Veldoria.page.frames > 0);
  const city = await cityAsked(page);
  const before = await recording(page);
  assert.equal((await page.$eval('#city-line', (l) => l.textContent)).trim(), '');
  const [x, y] = cities[city];
  const at = await pagePoint(page, x + 4, y + 4);
  await countFromNow(page);
  await page.touchscreen.tap(...at);
  const seen = await countedAfter(page, before);
  await settle(page);
  assert.deepEqual(keysOf(await recording(page)).slice(-(city.length + 1)), [...city, 'Enter']);
  const named = new RegExp(`^city ${city}: `);
  // The first line shown names the city, while none of its keys had counted.
  assert.ok(seen.lines.length > 0, 'the line never changed');
  assert.match(seen.lines[0].text, named);
  assert.equal(seen.lines[0].recording, before);
  // The finger is lifted: the line still names the city tapped.
  assert.match(await page.$eval('#city-line', (l) => l.textContent), named);
  assert.ok(seen.calls.length <= 3, JSON.stringify(seen.calls));
  assert.equal(seen.draws, seen.changes.length, JSON.stringify(seen.changes));
  assert.deepEqual(page.veldoriaErrors, []);
});

test('a recording watched, which has no pointer, is laid out and drawn in the view', async () => {
  const script = readFileSync(join(repo, 'tests/replay/golden/won-level1.script'));
  const page = await open(
    site.chromium.browser,
    `${site.server.url}index.html#replay=` +
      `${deflateRawSync(script).toString('base64url')}&pace=instant`
  );
  await page.waitForFunction(() => Veldoria.watch.finished !== null, {timeout: 120000});
  const shown = await page.evaluate(() => {
    const view = document.getElementById('view'),
      p = Veldoria.page.place;
    const data = view.getContext('2d').getImageData(p.x, p.y, p.w, p.h).data;
    let lit = 0;
    for (let i = 0; i < data.length; i += 4) if (data[i] || data[i + 1] || data[i + 2]) lit++;
    return {place: p, view: [view.width, view.height], lit};
  });
  assert.equal(shown.place.pad, null);
  assert.ok(
    shown.place.w > shown.view[0] / 2 || shown.place.h > shown.view[1] / 2,
    JSON.stringify(shown)
  );
  assert.ok(shown.lit > 1000, JSON.stringify(shown));
  assert.deepEqual(page.veldoriaErrors, []);
});
