// The installed page: its manifest and icons load, its service worker
// controls it, and after one visit it loads and plays with the server gone
// and the browser offline, pixel for pixel as online, with its saved game,
// score table and settings.
import {test, before, after} from 'node:test';
import assert from 'node:assert/strict';
import {readFileSync, writeFileSync} from 'node:fs';
import {join} from 'node:path';
import {
  startServer,
  launch,
  open,
  settle,
  canvasPixels,
  replay,
  differingPixels,
  recording,
  repo,
} from './harness.mjs';
import {copyPage, removeDir, buildOf, controlledBy, storedFiles, message} from './webapp.mjs';

let chromium, dir;
before(async () => {
  chromium = await launch();
  dir = copyPage();
});
after(async () => {
  await chromium?.close();
  removeDir(dir);
});

test('the manifest and its icons load, and the service worker controls the page', async () => {
  const server = await startServer(dir);
  try {
    const page = await open(chromium.browser, server.url);
    const cdp = await page.createCDPSession();
    const {url, errors, data} = await cdp.send('Page.getAppManifest');
    assert.match(url, /manifest\.webmanifest$/);
    assert.deepEqual(errors, []);
    const manifest = JSON.parse(data);
    assert.equal(manifest.name, 'Veldoria');
    assert.equal(manifest.short_name, 'Veldoria');
    assert.equal(manifest.start_url, './');
    assert.ok(['standalone', 'fullscreen'].includes(manifest.display));
    assert.match(manifest.theme_color, /^#[0-9a-f]{6}$/i);
    assert.match(manifest.background_color, /^#[0-9a-f]{6}$/i);
    assert.equal(
      await page.$eval('meta[name=theme-color]', (m) => m.content),
      manifest.theme_color
    );
    // Each icon the page names loads, a PNG of the size it claims, drawn in
    // the icon's colours (not blank).
    const icons = manifest.icons.map((i) => [i.src, Number(i.sizes.split('x')[0])]);
    icons.push([
      await page.$eval('link[rel=apple-touch-icon]', (l) => l.getAttribute('href')),
      180,
    ]);
    assert.deepEqual(icons.map(([, size]) => size).sort(), [180, 192, 512]);
    for (const [src, size] of icons) {
      const seen = await page.evaluate(async (s) => {
        const image = new Image();
        image.src = s;
        await image.decode();
        const canvas = document.createElement('canvas');
        canvas.width = image.naturalWidth;
        canvas.height = image.naturalHeight;
        const context = canvas.getContext('2d');
        context.drawImage(image, 0, 0);
        const rgba = context.getImageData(0, 0, canvas.width, canvas.height).data;
        const colours = new Set();
        for (let i = 0; i < rgba.length; i += 4) colours.add(rgba.slice(i, i + 4).join());
        return {w: image.naturalWidth, h: image.naturalHeight, colours: colours.size};
      }, src);
      assert.deepEqual([seen.w, seen.h], [size, size], src);
      // The island in the factions' colours on the sea, in a rounded square.
      assert.ok(seen.colours >= 6, `${src}: ${seen.colours} colours`);
    }

    const build = buildOf(dir);
    assert.equal(await page.evaluate(() => Module.veldoriaBuild), build);
    await controlledBy(page, build);
    // Every file of the build is in its cache, each under its build's name.
    const cached = await page.evaluate(async (b) => {
      const cache = await caches.open('veldoria-' + b);
      return (await cache.keys())
        .map((r) => new URL(r.url).pathname.slice(1) + new URL(r.url).search)
        .sort();
    }, build);
    const files = Object.keys(
      JSON.parse(readFileSync(join(dir, 'sw.js'), 'utf8').match(/^var FILES = (\{[^}]*\});$/m)[1])
    );
    assert.ok(files.includes('veldoria.wasm') && files.includes('icon-512.png'));
    assert.deepEqual(cached, files.map((f) => `${f}?build=${build}`).sort());
    assert.deepEqual(page.veldoriaErrors, []);
    await page.browserContext().close();
  } finally {
    server.stop();
  }
});

test('after one visit the page plays offline, with its saved game, scores and settings', async () => {
  const golden = (name) => readFileSync(join(repo, 'tests/replay/golden', name), 'utf8');
  const save = replay(golden('save-load.script')).save;
  const scores = replay(golden('won-level1.script')).scores;
  assert.ok(save && scores);

  // One visit: the level question, a setting changed and a score table kept.
  const server = await startServer(dir);
  const page = await open(chromium.browser, server.url);
  await settle(page);
  await controlledBy(page, buildOf(dir));
  await page.$eval('#volume', (v) => {
    v.value = '40';
    v.dispatchEvent(new Event('change'));
  });
  await page.evaluate(
    (bytes) =>
      new Promise((done) => {
        Veldoria.storage.replace('VELDORIA.SCR', new Uint8Array(bytes), done);
      }),
    Array.from(scores)
  );
  await page.waitForFunction(() =>
    /volume = 40/.test(
      new TextDecoder().decode(Veldoria.storage.read('veldoria.conf') || new Uint8Array())
    )
  );
  await page.waitForFunction(() => !Veldoria.storage.busy());

  // The server gone and the browser offline.
  server.stop();
  await page.setOfflineMode(true);
  const reload = async () => {
    await page.reload();
    await page.waitForFunction(() => window.Veldoria && Veldoria.page.frames > 0, {timeout: 30000});
  };
  await reload();
  const title = await canvasPixels(page);
  const start = await recording(page);
  assert.equal(differingPixels(title, replay(start, ['--max-ticks', '1']).pixels), 0);
  await settle(page);
  const runner = replay(await recording(page));
  assert.match(runner.dump, /^row 4 LEVEL OF DIFFICULTY$/m);
  assert.equal(differingPixels(await canvasPixels(page), runner.pixels), 0);
  assert.equal(await page.evaluate(() => Veldoria.page.setup.volume), 40);
  const stored = await storedFiles(page);
  assert.deepEqual(stored['VELDORIA.SCR'], scores);

  // Still offline: a saved game uploaded, then loaded after a reload, shows
  // the runner's map of that game.
  writeFileSync(join(dir, 'offline.sav'), save);
  const input = await page.$('#upload');
  await input.uploadFile(join(dir, 'offline.sav'));
  await message(page, /uploaded/);
  await reload();
  await settle(page);
  await page.keyboard.press('KeyL');
  await settle(page);
  const loaded = replay(await recording(page), [], {'VELDORIA.SAV': save});
  assert.equal(differingPixels(await canvasPixels(page), loaded.pixels), 0);
  assert.doesNotMatch(loaded.dump, /^row 4 LEVEL OF DIFFICULTY$/m);
  assert.deepEqual(page.veldoriaErrors, []);
  await page.browserContext().close();
});

// A storage quota too small for the build's files: the worker keeps
// nothing, and the page says once that it plays only while online.
test('a browser storage too small to keep the game is told once', async () => {
  const server = await startServer(dir);
  try {
    const context = await chromium.browser.createBrowserContext();
    const page = await context.newPage();
    const cdp = await page.createCDPSession();
    await cdp.send('Storage.overrideQuotaForOrigin', {
      origin: new URL(server.url).origin,
      quotaSize: 100 * 1024,
    });
    const messages = [];
    await page.exposeFunction('noteMessage', (text) => messages.push(text));
    await page.evaluateOnNewDocument(() => {
      document.addEventListener('DOMContentLoaded', () => {
        const shown = document.getElementById('message');
        new MutationObserver(() => {
          if (shown.textContent) window.noteMessage(shown.textContent);
        }).observe(shown, {childList: true, characterData: true, subtree: true});
      });
    });
    const notOffline = /too little storage to keep the game: it plays only while online/;
    for (const visit of [1, 2]) {
      if (visit === 1) await page.goto(server.url);
      else await page.reload();
      // The worker has tried and given up at this visit.
      await page.waitForFunction(
        () =>
          window.Veldoria && Veldoria.offline && Veldoria.offline.refused === 'QuotaExceededError',
        {timeout: 30000, polling: 100}
      );
      await page.waitForFunction(() => Veldoria.page.frames > 0);
      assert.equal(await page.evaluate(() => caches.keys()).then((k) => k.length), 0);
      assert.equal(messages.filter((m) => notOffline.test(m)).length, 1, `visit ${visit}`);
    }
    await context.close();
  } finally {
    server.stop();
  }
});
