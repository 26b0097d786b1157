// Playing without a keyboard: a tap on a city while the game asks for one
// types its number and Enter, a tap on a key hint the prompt takes presses
// that key, and the keypad lights the keys the prompt takes.  Whatever the
// pointer does, the recording is a plain key script that the runner replays
// to the same screen.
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
  rows,
  keysOf,
  cityPoints,
  pagePoint,
  playAlong,
} from './harness.mjs';

const site = servedPage();
const cities = cityPoints();

// Picture points of key hints: the "7" of the level question's
// " 7=HARD  ?=RANDOM " and the "<A>" of the command prompt.
const levelSeven = [316, 60];
const attackHint = [316, 52];

const litKeys = (page) => page.$$eval('#keypad button.lit', (b) => b.map((x) => x.dataset.key));

// The view's pixels of one colour, counted.
const viewPixelsOf = (page, rgb) =>
  page.evaluate((c) => {
    const view = document.getElementById('view');
    const data = view.getContext('2d').getImageData(0, 0, view.width, view.height).data;
    let n = 0;
    for (let i = 0; i < data.length; i += 4) {
      if (data[i] === c[0] && data[i + 1] === c[1] && data[i + 2] === c[2]) n++;
    }
    return n;
  }, rgb);

test('taps on the map, on a hint and on the keypad play a placement', async () => {
  const page = await open(site.chromium.browser, site.server.url);
  await page.setViewport({width: 800, height: 900, hasTouch: true, isMobile: true});
  await page.reload();
  await page.waitForFunction(() => window.Veldoria && Veldoria.page && Veldoria.page.frames > 0);
  // Every tap, and the keys it should give the game.
  const expected = [];
  const tapPicture = async ([x, y], keys) => {
    expected.push(...keys);
    await page.touchscreen.tap(...(await pagePoint(page, x, y)));
  };
  const tapKey = (key) => {
    expected.push(key);
    return page.tap(`#keypad button[data-key="${key}"]`);
  };

  let placed = 0,
    olympian = null;
  for (let step = 0; step < 200; step++) {
    await settle(page);
    const {dump} = replay(await recording(page));
    const r = rows(dump);
    if (r[4] === 'LEVEL OF DIFFICULTY') {
      await tapPicture(levelSeven, ['7']);
    } else if (r[4] === 'STARTING NUMBER OF') {
      await tapKey('3');
    } else if (r[5] && r[5].trim() === 'PRESS ANY KEY') {
      await tapKey('Enter');
    } else if (r[6] && r[6].trim() === 'DEST/CITY: ?') {
      // Only the digits and Enter are lit while a city is asked for.
      assert.deepEqual(await litKeys(page), [...'1234567890', 'Enter']);
      olympian = olympian || dump.match(/^city (\d+) colour 1 /m)[1];
      const [x, y] = cities[olympian];
      await tapPicture([x + 4, y + 4], [...olympian, 'Enter']);
      placed++;
    } else if (r[8] && r[8].trim() === 'NUM./ARMIES: ?') {
      for (const k of r[4].match(/ARMIES = +(\d+)/)[1]) await tapKey(k);
      await tapKey('Enter');
    } else if (r[5] && r[5].trim() === 'ACTION ?:') {
      assert.ok((await litKeys(page)).includes('A'));
      await tapPicture(attackHint, ['A']);
      break;
    } else {
      throw new Error('an unforeseen question:\n' + dump);
    }
  }
  await settle(page);
  assert.ok(placed > 0, 'no placement was asked for');
  const tapped = await recording(page);
  assert.deepEqual(keysOf(tapped), expected);
  const runner = replay(tapped);
  assert.match(runner.dump, /^phase PlayerTurn$/m);
  assert.match(runner.dump, new RegExp(`^city ${olympian} colour 1 `, 'm'));
  assert.equal(differingPixels(await canvasPixels(page), runner.pixels), 0);
  assert.deepEqual(page.veldoriaErrors, []);
});

test(
  'the pointer names the city under it and outlines its neighbours; ' + 'other clicks give no key',
  async () => {
    const page = await open(site.chromium.browser, site.server.url);
    await playAlong(page, {actions: [], done: (r) => r[6] && r[6].trim() === 'DEST/CITY: ?'});
    const before = await recording(page);
    const screen = await canvasPixels(page);
    const yellow = [255, 255, 0];
    assert.equal(await viewPixelsOf(page, yellow), 0);

    const [x, y] = cities[22];
    await page.mouse.move(...(await pagePoint(page, x + 4, y + 4)));
    await page.waitForFunction(() =>
      /^city 22:/.test(document.getElementById('city-line').textContent)
    );
    assert.match(
      await page.$eval('#city-line', (l) => l.textContent),
      /^city 22: (Olympians|Calydonians|Argonauts|Titans), \d+ arm(y|ies), [a-z ]+ region \(\+\d held whole\)(, production centre)?$/
    );
    // The outline is drawn over the picture shown, never into the game's screen.
    assert.ok((await viewPixelsOf(page, yellow)) > 100);
    assert.equal(differingPixels(await canvasPixels(page), screen), 0);

    // The sea: no city, no outline, and a click there gives the game nothing.
    await page.mouse.move(...(await pagePoint(page, 3, 3)));
    await page.waitForFunction(
      () => document.getElementById('city-line').textContent.trim() === ''
    );
    assert.equal(await viewPixelsOf(page, yellow), 0);
    await page.mouse.click(...(await pagePoint(page, 3, 3)));
    // The faction panel has no hint at this prompt either.
    await page.mouse.click(...(await pagePoint(page, 560, 40)));
    await new Promise((done) => setTimeout(done, 300));
    assert.equal(await recording(page), before);

    // A click on a city, while one is asked for, is its number and Enter.
    await page.mouse.click(...(await pagePoint(page, x + 4, y + 4)));
    await page.waitForFunction((b) => Veldoria.page.recording !== b, {}, before);
    await settle(page);
    assert.deepEqual(keysOf(await recording(page)).slice(-3), ['2', '2', 'Enter']);
    // The first click showed the keypad, beside or below the picture, never
    // over it.
    assert.equal(await page.$eval('#keypad', (k) => k.hidden), false);
    const [pad, picture] = await page.evaluate(() => {
      const p = Veldoria.page.place,
        v = document.getElementById('view');
      const r = v.getBoundingClientRect(),
        s = r.width / v.width;
      return [
        document.getElementById('keypad').getBoundingClientRect().toJSON(),
        {
          left: r.left + p.x * s,
          top: r.top + p.y * s,
          right: r.left + (p.x + p.w) * s,
          bottom: r.top + (p.y + p.h) * s,
        },
      ];
    });
    assert.ok(
      pad.height > 0 && (pad.top >= picture.bottom - 1 || pad.left >= picture.right - 1),
      JSON.stringify([pad, picture])
    );
    assert.deepEqual(page.veldoriaErrors, []);
  }
);
