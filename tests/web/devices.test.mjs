// Phones and tablets: on each, every control the player can see (toolbar,
// menus, their items, the keypad) is at least 44 x 44 CSS pixels and lies
// on the screen, nothing covers the picture, and the picture is as large as
// the rest leaves: the whole width held upright, most of the height held
// sideways.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {KnownDevices} from 'puppeteer-core';
import {servedPage, settle} from './harness.mjs';

const site = servedPage();
const devices = [
  'iPhone SE',
  'iPhone 13',
  'iPhone 13 landscape',
  'Pixel 5',
  'iPad Mini',
  'iPad Mini landscape',
];

// Every control shown now: its name and box in CSS pixels.
const controls = (page) =>
  page.evaluate(() =>
    [...document.querySelectorAll('button, summary, input, select')]
      .filter((e) => e.type !== 'file' && e.checkVisibility())
      .map((e) => ({
        name: e.id || e.dataset.key || e.textContent.trim(),
        ...e.getBoundingClientRect().toJSON(),
      }))
  );
const picture = (page) =>
  page.evaluate(() => {
    const p = Veldoria.page.place,
      ratio = window.devicePixelRatio;
    const stage = document.getElementById('stage').getBoundingClientRect();
    return {
      left: stage.left + p.x / ratio,
      top: stage.top + p.y / ratio,
      width: p.w / ratio,
      height: p.h / ratio,
      right: stage.left + (p.x + p.w) / ratio,
      bottom: stage.top + (p.y + p.h) / ratio,
    };
  });
const overlaps = (a, b) =>
  a.left < b.right - 1 && b.left < a.right - 1 && a.top < b.bottom - 1 && b.top < a.bottom - 1;

test('every control is a fingertip large and the picture as large as it can be', async (t) => {
  const table = [];
  for (const name of devices) {
    const device = KnownDevices[name];
    const {width, height} = device.viewport;
    const context = await site.chromium.browser.createBrowserContext();
    const page = await context.newPage();
    await page.emulate(device);
    await page.goto(site.server.url);
    await page.waitForFunction(() => window.Veldoria && Veldoria.page && Veldoria.page.frames > 0);
    await settle(page);
    const shown = await picture(page);
    let smallest = null,
      smallestKey = null;
    const less = (a, b) => !b || Math.min(a.width, a.height) < Math.min(b.width, b.height);
    // The toolbar and the keypad, then each menu open in turn.
    for (const menu of [null, '#settings-menu', '#files-menu']) {
      if (menu)
        await page.$eval(menu, (m) => {
          m.open = true;
        });
      const seen = await controls(page);
      assert.ok(
        seen.some((c) => c.name === 'Enter'),
        `${name}: the keypad shows`
      );
      for (const c of seen) {
        const where = `${name}${menu ? ' ' + menu : ''}: ${c.name} ${c.width}x${c.height}`;
        assert.ok(c.width >= 44 && c.height >= 44, where);
        assert.ok(
          c.left >= 0 && c.top >= 0 && c.right <= width + 0.5 && c.bottom <= height + 0.5,
          `${where} lies off the screen`
        );
        if (!menu) assert.ok(!overlaps(c, shown), `${where} covers the picture`);
        const key = await page.evaluate(
          (n) => !!document.querySelector(`#keypad button[data-key="${n}"]`),
          c.name
        );
        if (key && less(c, smallestKey)) smallestKey = c;
        if (!key && less(c, smallest)) smallest = c;
      }
      if (menu)
        await page.$eval(menu, (m) => {
          m.open = false;
        });
    }
    const words = await page.$eval('#screen-text', (e) => e.getBoundingClientRect().toJSON());
    assert.ok(words.bottom <= height + 0.5 && !overlaps(words, shown), `${name}: the live text`);
    if (height > width) {
      assert.ok(shown.width >= width - 1, `${name}: the picture takes the whole width`);
    } else if (height < 500) {
      assert.ok(shown.height >= 0.85 * height, `${name}: the picture is ${shown.height} high`);
    } else {
      assert.ok(
        shown.width * shown.height >= 0.7 * width * height * 0.75,
        `${name}: the picture is ${shown.width}x${shown.height}`
      );
    }
    // A second tab says the game is open in this one, and its one button is
    // a fingertip too.
    const other = await context.newPage();
    await other.emulate(device);
    await other.goto(site.server.url);
    await other.waitForSelector('#other-tab button', {visible: true});
    const play = await other.$eval('#other-tab button', (e) => ({
      name: e.textContent,
      ...e.getBoundingClientRect().toJSON(),
    }));
    assert.equal(play.name, 'Play here');
    const where = `${name} other tab: ${play.width}x${play.height}`;
    assert.ok(play.width >= 44 && play.height >= 44, where);
    assert.ok(
      play.left >= 0 && play.top >= 0 && play.right <= width + 0.5 && play.bottom <= height + 0.5,
      `${where} lies off the screen`
    );
    const size = (c) => `${c.name} ${c.width.toFixed(1)}x${c.height.toFixed(1)}`;
    table.push(
      `${name.padEnd(20)} ${width}x${height}  picture ${Math.round(shown.width)}x` +
        `${Math.round(shown.height)}  smallest control ${size(smallest)}, ` +
        `smallest key ${size(smallestKey)}`
    );
    await context.close();
  }
  for (const line of table) t.diagnostic(line);
});

// A window of a tablet's width, or a short one: each menu opens on the
// screen whole, its labels uncut, wherever its button lies.
test('the menus lie on the screen at 600 x 800 and 640 x 400', async () => {
  for (const [width, height] of [
    [600, 800],
    [640, 400],
    [682, 768],
    [481, 700],
  ]) {
    const context = await site.chromium.browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport({width, height});
    await page.goto(site.server.url);
    await page.waitForFunction(() => window.Veldoria && Veldoria.page && Veldoria.page.frames > 0);
    for (const menu of ['#files-menu', '#settings-menu']) {
      await page.click(`${menu} summary`);
      const where = `${width}x${height} ${menu}`;
      await page.waitForFunction(
        (m) => {
          const items = document.querySelector(`${m} .menu-items`);
          return document.querySelector(m).open && items.checkVisibility();
        },
        {timeout: 10000},
        menu
      );
      // Moved onto the screen once open, so waited for.
      await page
        .waitForFunction(
          (m) => {
            const box = document.querySelector(`${m} .menu-items`).getBoundingClientRect();
            return (
              box.left >= 0 &&
              box.right <= document.documentElement.clientWidth &&
              box.bottom <= window.innerHeight
            );
          },
          {timeout: 10000},
          menu
        )
        .catch(() => {});
      const seen = await page.$eval(`${menu} .menu-items`, (items) => ({
        box: items.getBoundingClientRect().toJSON(),
        screen: [document.documentElement.clientWidth, window.innerHeight],
        cut: [...items.querySelectorAll('button, label')]
          .filter((b) => b.checkVisibility() && b.scrollWidth > b.clientWidth + 1)
          .map((b) => b.textContent.trim()),
      }));
      assert.ok(
        seen.box.left >= 0 && seen.box.right <= seen.screen[0] && seen.box.bottom <= seen.screen[1],
        `${where}: ${JSON.stringify(seen.box)} off the ${seen.screen} screen`
      );
      assert.deepEqual(seen.cut, [], `${where}: labels cut`);
      await page.click(`${menu} summary`);
    }
    await context.close();
  }
});

// A window at 200% zoom, played with a mouse: before the first click no
// room is kept for a keypad, and the picture is as large as the page
// leaves; the first click brings the keypad, beside the picture.
test("the keypad's room is kept only once a keypad is likely", async () => {
  const context = await site.chromium.browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({width: 683, height: 384, deviceScaleFactor: 2});
  await page.goto(site.server.url);
  await page.waitForFunction(() => window.Veldoria && Veldoria.page && Veldoria.page.frames > 0);
  await settle(page);
  const stage = await page.$eval('#stage', (s) => s.getBoundingClientRect().toJSON());
  const before = await picture(page);
  assert.equal(await page.$eval('#keypad', (k) => k.hidden), true);
  assert.ok(
    before.width >= stage.width - 1 || before.height >= stage.height - 1,
    `the picture is ${before.width}x${before.height} in ${stage.width}x${stage.height}`
  );
  await page.mouse.click(before.left + 20, before.top + 20);
  await page.waitForFunction(() => !document.getElementById('keypad').hidden, {timeout: 10000});
  await page.waitForFunction(() => Veldoria.page.place.pad !== null, {timeout: 10000});
  const after = await picture(page);
  const pad = await page.$eval('#keypad', (k) => k.getBoundingClientRect().toJSON());
  assert.ok(!overlaps(after, pad), 'the keypad lies beside the picture');
  assert.ok(after.width < before.width, 'room is made for the keypad');
  await context.close();
});

// The edges of the controls stand out from the page at least 3:1, as a
// control's boundary should.
test("the controls' edges have a contrast of 3:1 against the page", async () => {
  const page = await (await site.chromium.browser.createBrowserContext()).newPage();
  await page.goto(site.server.url);
  await page.waitForFunction(() => window.Veldoria && Veldoria.page && Veldoria.page.frames > 0);
  const seen = await page.evaluate(() => {
    const rgb = (c) =>
      c
        .match(/\d+(\.\d+)?/g)
        .slice(0, 3)
        .map(Number);
    const luminance = (c) => {
      const [r, g, b] = rgb(c).map((v) => {
        const s = v / 255;
        return s <= 0.04045 ? s / 12.92 : ((s + 0.055) / 1.055) ** 2.4;
      });
      return 0.2126 * r + 0.7152 * g + 0.0722 * b;
    };
    const pageColour = getComputedStyle(document.body).backgroundColor;
    return [...document.querySelectorAll('#toolbar button, .menu summary, .menu-items select')]
      .filter((e) => e.checkVisibility() || e.tagName === 'SELECT')
      .map((e) => {
        const edge = getComputedStyle(e).borderTopColor;
        const [a, b] = [luminance(edge), luminance(pageColour)].sort((x, y) => y - x);
        return {name: e.id || e.textContent.trim(), ratio: (a + 0.05) / (b + 0.05)};
      });
  });
  assert.ok(seen.length >= 5, JSON.stringify(seen));
  for (const c of seen) assert.ok(c.ratio >= 3, `${c.name}: ${c.ratio.toFixed(2)}:1`);
  await page.browserContext().close();
});
