// A gamepad plays as on the desktop: the shoulders jump through the lit
// keys of the keypad, the stick moves the pointer over a city, A clicks,
// Start is Enter, once the Gamepad setting is on (the page does not look for
// pads before, and no button does anything).  The page reads the browser's
// Gamepad API, stood in for here by a pad whose buttons and stick the test
// sets.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {
  servedPage,
  settle,
  canvasPixels,
  replay,
  differingPixels,
  recording,
  rows,
  keysOf,
  cityPoints,
  storedFile,
  playAlong,
} from './harness.mjs';

const site = servedPage();
const cities = cityPoints();
const A = 0,
  B = 1,
  LB = 4,
  RB = 5,
  START = 9,
  LEFT = 14,
  RIGHT = 15;
const pause = (ms) => new Promise((done) => setTimeout(done, ms));

test('a gamepad plays the start and a placement', async () => {
  const context = await site.chromium.browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({width: 1024, height: 800});
  await page.evaluateOnNewDocument(() => {
    const pad = {
      id: 'test pad',
      index: 0,
      connected: true,
      mapping: 'standard',
      axes: [0, 0, 0, 0],
      buttons: Array.from({length: 17}, () => ({pressed: false})),
    };
    window.testPad = pad;
    Object.defineProperty(navigator, 'getGamepads', {value: () => [pad]});
  });
  const errors = [];
  page.on('pageerror', (e) => errors.push(e));
  await page.goto(site.server.url);
  await page.waitForFunction(
    () => window.Veldoria && Veldoria.page && Veldoria.page.setup !== null
  );

  const expected = [];
  const press = async (button, keys = []) => {
    expected.push(...keys);
    await page.evaluate((b) => {
      window.testPad.buttons[b].pressed = true;
    }, button);
    await pause(80);
    await page.evaluate((b) => {
      window.testPad.buttons[b].pressed = false;
    }, button);
    await pause(80);
  };
  // Not asked to look for pads, the page reads none: Start is no key.
  await page.evaluate(() => window.dispatchEvent(new Event('gamepadconnected')));
  await settle(page);
  await press(START);
  await settle(page);
  assert.deepEqual(keysOf(await recording(page)), []);
  assert.equal(await page.evaluate(() => Veldoria.gamepad.pointer()), null);
  // The Settings menu's switch turns it on, and it is kept.
  await page.click('#settings-menu summary');
  await page.click('#gamepad');
  await page.waitForFunction(() => Veldoria.page.setup.gamepad === true);
  await page.evaluate(() => {
    document.getElementById('settings-menu').open = false;
  });
  const focused = () =>
    page.evaluate(() => {
      const p = Veldoria.gamepad.pointer();
      const key =
        p &&
        document.elementFromPoint(
          ...(() => {
            const v = document.getElementById('view'),
              box = v.getBoundingClientRect();
            return [
              box.left + (p.x * box.width) / v.width,
              box.top + (p.y * box.height) / v.height,
            ];
          })()
        );
      return key && key.dataset ? key.dataset.key : null;
    });
  // Jump with the shoulders to the keypad's key, then press A.
  const padKey = async (key) => {
    for (let i = 0; i < 30 && (await focused()) !== key; i++) await press(RB);
    assert.equal(await focused(), key);
    // The keypad lies over the pointer's cross: the key it is on is marked.
    assert.deepEqual(
      await page.$$eval('#keypad button.pointed', (b) => b.map((x) => x.dataset.key)),
      [key]
    );
    await press(A, [key]);
  };
  // Steer the stick until the pointer is over picture point (x, y).
  const steerTo = async (x, y) => {
    for (let i = 0; i < 400; i++) {
      const [dx, dy] = await page.evaluate(
        (px, py) => {
          const p = Veldoria.page.place,
            at = Veldoria.gamepad.pointer();
          return [p.x + ((px + 0.5) * p.w) / 640 - at.x, p.y + ((py + 0.5) * p.h) / 350 - at.y];
        },
        x,
        y
      );
      if (Math.abs(dx) < 4 && Math.abs(dy) < 4) break;
      const axis = (d) => (Math.abs(d) < 4 ? 0 : Math.sign(d) * (Math.abs(d) > 40 ? 1 : 0.4));
      await page.evaluate(
        (ax, ay) => {
          window.testPad.axes = [ax, ay, 0, 0];
        },
        axis(dx),
        axis(dy)
      );
      await pause(20);
    }
    await page.evaluate(() => {
      window.testPad.axes = [0, 0, 0, 0];
    });
  };

  // How many view pixels within a city number's size around the pointer
  // (two digits: 16 x 8 of the game's pixels) the cross changes.
  const underPointerChanged = () =>
    page.evaluate(() => {
      const p = Veldoria.page.place,
        at = Veldoria.gamepad.pointer();
      const w = Math.floor((8 * p.w) / 640),
        h = Math.floor((4 * p.h) / 350);
      const grab = () =>
        document
          .getElementById('view')
          .getContext('2d')
          .getImageData(Math.floor(at.x) - w, Math.floor(at.y) - h, 2 * w + 1, 2 * h + 1).data;
      const withCross = grab();
      const drawOver = Veldoria.page.drawOver;
      Veldoria.page.drawOver = null;
      Veldoria.page.draw();
      const without = grab();
      Veldoria.page.drawOver = drawOver;
      Veldoria.page.draw();
      let changed = 0;
      for (let i = 0; i < without.length; i++) if (without[i] !== withCross[i]) changed++;
      return changed;
    });
  let olympian = null;
  for (let step = 0; step < 100; step++) {
    await settle(page);
    const {dump} = replay(await recording(page));
    const r = rows(dump);
    if (r[4] === 'LEVEL OF DIFFICULTY') {
      await padKey('7');
    } else if (r[4] === 'STARTING NUMBER OF') {
      // Back with the left shoulder, from 7 to 3.
      for (let i = 0; i < 4; i++) await press(LB);
      assert.equal(await focused(), '3');
      await press(A, ['3']);
    } else if (r[5] && r[5].trim() === 'PRESS ANY KEY') {
      await press(START, ['Enter']);
    } else if (r[6] && r[6].trim() === 'DEST/CITY: ?') {
      olympian = olympian || dump.match(/^city (\d+) colour 1 /m)[1];
      const [x, y] = cities[olympian];
      await steerTo(x + 4, y + 4);
      await page.waitForFunction(
        (c) => document.getElementById('city-line').textContent.startsWith(`city ${c}:`),
        {},
        olympian
      );
      assert.deepEqual(
        await page.$$eval('#keypad button.pointed', (b) => b.length),
        0,
        'off the keypad no key is marked'
      );
      // The cross leaves what lies right under it, as large as a city's
      // number, as the picture shows it.
      assert.equal(await underPointerChanged(), 0);
      await press(A, [...olympian, 'Enter']);
    } else if (r[8] && r[8].trim() === 'NUM./ARMIES: ?') {
      for (const k of r[4].match(/ARMIES = +(\d+)/)[1]) await padKey(k);
      await press(START, ['Enter']);
    } else if (r[5] && r[5].trim() === 'ACTION ?:') {
      break;
    } else {
      throw new Error('an unforeseen question:\n' + dump);
    }
  }
  await settle(page);
  assert.ok(olympian, 'no placement was asked for');
  const played = await recording(page);
  assert.deepEqual(keysOf(played), expected);
  const runner = replay(played);
  assert.match(runner.dump, /^phase PlayerTurn$/m);
  // The pointer is drawn over the picture shown, not into the game's screen.
  assert.equal(differingPixels(await canvasPixels(page), runner.pixels), 0);
  assert.match(String(await storedFile(page, 'veldoria.conf')), /^gamepad = yes$/m);

  // The chronicle, while open, takes the pad: the d-pad steps through the
  // turns, B closes it, and nothing reaches the game.
  const chronicle = () =>
    page.evaluate(() => {
      const c = Veldoria.element('chronicle');
      return Array.from(c.getContext('2d').getImageData(0, 0, c.width, c.height).data);
    });
  // A pass first, so that the record holds more than one turn whoever
  // played first.
  await playAlong(page, {
    actions: ['P'],
    done: (r, left) => left === 0 && r[5] && r[5].trim() === 'ACTION ?:',
  });
  const passed = await recording(page);
  const turns = await page.evaluate(() => Module._veldoria_web_chronicle_open());
  assert.ok(turns >= 2, `the record holds ${turns} turns`);
  await page.keyboard.press('F4');
  assert.ok(await page.evaluate(() => Veldoria.chronicle.isOpen()));
  const last = await chronicle();
  await press(LEFT);
  const earlier = await chronicle();
  assert.ok(differingPixels(earlier, last) > 0, 'd-pad left shows no earlier turn');
  await press(RIGHT);
  assert.equal(
    differingPixels(await chronicle(), last),
    0,
    'd-pad right is not back at the last turn'
  );
  await press(B);
  assert.ok(
    !(await page.evaluate(() => Veldoria.chronicle.isOpen())),
    'B did not close the chronicle'
  );
  await settle(page);
  assert.equal(await recording(page), passed);
  assert.deepEqual(errors, []);
  await context.close();
});
