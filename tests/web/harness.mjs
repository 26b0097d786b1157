// What the page's tests share: the static server (started on a free port
// of 127.0.0.1, stopped by its process id), Debian's chromium driven by
// puppeteer-core, and the native headless runner replaying the page's own
// recording, whose screenshot the canvas must equal pixel for pixel.
//
// Environment: VELDORIA_WEB_DIR the built page (default build-web/web),
// VELDORIA_HEADLESS the native veldoria-headless (default
// build/programs/headless/veldoria-headless), relative to the repository.
import {before, after} from 'node:test';
import {spawn, execFileSync} from 'node:child_process';
import {mkdtempSync, copyFileSync, writeFileSync, readFileSync, rmSync, existsSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {inflateSync} from 'node:zlib';
import {join, resolve, dirname} from 'node:path';
import {fileURLToPath} from 'node:url';
import puppeteer from 'puppeteer-core';
import {readPng} from './png.mjs';

export const repo = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const pageDir = resolve(repo, process.env.VELDORIA_WEB_DIR || 'build-web/web');
const headless = resolve(
  repo,
  process.env.VELDORIA_HEADLESS || 'build/programs/headless/veldoria-headless'
);

export const builtPage = pageDir;
// The native headless runner, for a test that runs it on its own.
export const headlessRunner = headless;

// Serve dir (the built page by default) on a free port of 127.0.0.1.
export async function startServer(dir = pageDir) {
  const child = spawn(process.execPath, [join(repo, 'tools/serve/serve.mjs'), dir], {
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  const url = await new Promise((ok, fail) => {
    child.stdout.once('data', (data) => ok(String(data).trim()));
    child.once('exit', (code) => fail(new Error(`the server stopped (${code})`)));
  });
  return {url, stop: () => process.kill(child.pid)};
}

// For a test file: the page served and a browser started before its tests,
// both stopped after them.  Use site.server.url and site.chromium.browser.
export function servedPage() {
  const site = {};
  before(async () => {
    site.server = await startServer();
    site.chromium = await launch();
  });
  after(async () => {
    await site.chromium?.close();
    site.server?.stop();
  });
  return site;
}

export async function launch() {
  const profile = mkdtempSync(join(tmpdir(), 'veldoria-chromium-'));
  const args = [
    '--headless',
    '--disable-gpu',
    '--no-first-run',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    `--user-data-dir=${profile}`,
    '--autoplay-policy=user-gesture-required',
  ];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    args,
    userDataDir: profile,
  });
  return {
    browser,
    profile,
    close: async () => {
      await browser.close();
      rmSync(profile, {recursive: true, force: true});
    },
  };
}

// Open the page in a browser context of its own (storage of its own, kept
// across reloads) and wait for its first frame.  Downloads go into
// downloadPath when given.
export async function open(browser, url, downloadPath = null) {
  const context = await browser.createBrowserContext(
    downloadPath ? {downloadBehavior: {policy: 'allow', downloadPath}} : {}
  );
  const page = await context.newPage();
  await page.setViewport({width: 1024, height: 800});
  const errors = [];
  page.on('pageerror', (e) => errors.push(e));
  await page.goto(url);
  await page.waitForFunction(() => window.Veldoria && Veldoria.page && Veldoria.page.frames > 0, {
    timeout: 30000,
  });
  page.veldoriaErrors = errors;
  return page;
}

// Wait until the game waits for a key with none queued, or has ended.
export async function settle(page) {
  await page.waitForFunction(
    () =>
      Veldoria.page.finished !== null || (Veldoria.page.waitingForKey && !Veldoria.keys.ready()),
    {timeout: 90000}
  );
}

// Press keys one by one, each once the game waits for one.  A key is the
// name puppeteer gives it ('Enter', 'Digit1', 'KeyQ', ...) or a character.
export async function play(page, keys) {
  for (const key of keys) {
    await settle(page);
    await page.keyboard.press(key);
  }
  await settle(page);
}

// The canvas's 640 x 350 pixels as RGB bytes.
export async function canvasPixels(page) {
  const data = await page.evaluate(() => {
    const c = document.getElementById('screen');
    const rgba = c.getContext('2d').getImageData(0, 0, 640, 350).data;
    let s = '';
    for (let i = 0; i < rgba.length; i += 4) {
      s += String.fromCharCode(rgba[i], rgba[i + 1], rgba[i + 2]);
    }
    return btoa(s);
  });
  return Buffer.from(data, 'base64');
}

// Replay a script on the native headless runner, in a directory holding the
// pictures and the given files ({name: bytes}): its dump, its final screen
// as RGB bytes and the files the game left (saved game and scores).
export function replay(script, extraArgs = [], files = {}) {
  const dir = mkdtempSync(join(tmpdir(), 'veldoria-replay-'));
  // The files the recording carries are put into the folder and its carry
  // lines left out, so the runner plays the same game in this folder, where
  // the files the game writes can be read back.
  const carried = {};
  script = script
    .split('\n')
    .filter((line) => {
      const m = /^carry (\S+) \d+ [0-9a-f]{16} (\S+)$/.exec(line);
      if (m) carried[m[1]] = inflateSync(Buffer.from(m[2], 'base64'));
      return !line.startsWith('carry ');
    })
    .join('\n');
  try {
    for (const p of ['VELDOR1.OVL', 'VELDOR2.OVL', 'VELDOR3.OVL']) {
      copyFileSync(join(repo, 'assets', p), join(dir, p));
    }
    for (const [name, bytes] of Object.entries({...files, ...carried})) {
      writeFileSync(join(dir, name), bytes);
    }
    writeFileSync(join(dir, 'script'), script);
    const dump = execFileSync(
      headless,
      [
        '--dir',
        dir,
        '--script',
        join(dir, 'script'),
        '--screenshot',
        join(dir, 'shot.png'),
        ...extraArgs,
      ],
      {encoding: 'utf8'}
    );
    const kept = (name) => (existsSync(join(dir, name)) ? readFileSync(join(dir, name)) : null);
    return {
      dump,
      pixels: readPng(readFileSync(join(dir, 'shot.png'))),
      save: kept('VELDORIA.SAV'),
      scores: kept('VELDORIA.SCR'),
    };
  } finally {
    rmSync(dir, {recursive: true, force: true});
  }
}

// How many pixels differ (0 when the two frames are equal).
export function differingPixels(a, b) {
  let count = 0;
  for (let i = 0; i < a.length; i += 3) {
    if (a[i] !== b[i] || a[i + 1] !== b[i + 1] || a[i + 2] !== b[i + 2]) count++;
  }
  return count + Math.abs(a.length - b.length) / 3;
}

export async function recording(page) {
  return page.evaluate(() => Veldoria.page.recording);
}

// The message area's rows 4 to 8 of a dump, by number.
export function rows(dump) {
  const out = {};
  for (const m of dump.matchAll(/^row (\d) ?(.*)$/gm)) out[m[1]] = m[2];
  return out;
}

// The stored file of the game's directory, as bytes, or null.
export async function storedFile(page, name) {
  const bytes = await page.evaluate((n) => {
    const b = Veldoria.storage.read(n);
    return b ? Array.from(b) : null;
  }, name);
  return bytes ? Buffer.from(bytes) : null;
}

// Play the game the way a plain player does, deciding each key from the
// headless runner's view of the page's own recording so far: level 7,
// 3 starting armies, every placement on the Olympians' first city, then
// plan.actions in turn at the command prompt (one string each: its keys).
// plan.answer(rows, dump), when given, answers first: the keys for what it
// knows, or null; plan.files are the files the page's game started with
// ({name: bytes}, for the runner).  Stops when plan.done(rows, actions left, dump) is true
// or the game ends.  press(key) presses one key (the keyboard by default).
export async function playAlong(page, plan, press = (k) => page.keyboard.press(k)) {
  const actions = [...plan.actions];
  for (let step = 0; step < 400; step++) {
    await settle(page);
    if (await page.evaluate(() => Veldoria.page.finished !== null)) return;
    const {dump} = replay(await recording(page), [], plan.files);
    const r = rows(dump);
    if (plan.done && plan.done(r, actions.length, dump)) return;
    const keys = (plan.answer && plan.answer(r, dump)) || plainKeys(r, dump, actions);
    for (const k of keys) await press(k);
  }
  throw new Error('the game did not end');
}

// A plain player's keys for the question the message rows show.
function plainKeys(r, dump, actions) {
  if (r[4] === 'LEVEL OF DIFFICULTY') return ['7'];
  if (r[4] === 'STARTING NUMBER OF') return ['3'];
  if (r[5] && r[5].trim() === 'PRESS ANY KEY') return ['Enter'];
  if (r[6] && r[6].trim() === 'DEST/CITY: ?') {
    const city = dump.match(/^city (\d+) colour 1 /m)[1];
    return [...city, 'Enter'];
  }
  if (r[8] && r[8].trim() === 'NUM./ARMIES: ?') {
    return [...r[4].match(/ARMIES = +(\d+)/)[1], 'Enter'];
  }
  if ((r[5] && r[5].trim() === 'ACTION ?:') || (r[4] && r[4].startsWith('QUIT ?'))) {
    if (!actions.length) throw new Error('no action left at\n' + JSON.stringify(r));
    return [...actions.shift()];
  }
  throw new Error('an unforeseen question:\n' + dump);
}

// Where each city is on the map: {city: [x, y]}, its owner point plus one.
export function cityPoints() {
  const points = {};
  const text = readFileSync(join(repo, 'tests/support/city_points.txt'), 'utf8');
  for (const line of text.split('\n')) {
    const m = line.match(/^(\d+) (\d+) (\d+)$/);
    if (m) points[m[1]] = [Number(m[2]), Number(m[3])];
  }
  return points;
}

// The page point (CSS pixels) showing picture point (x, y).
export async function pagePoint(page, x, y) {
  return page.evaluate(
    (px, py) => {
      const view = document.getElementById('view');
      const box = view.getBoundingClientRect();
      const p = Veldoria.page.place;
      return [
        box.left + ((p.x + ((px + 0.5) * p.w) / 640) * box.width) / view.width,
        box.top + ((p.y + ((py + 0.5) * p.h) / 350) * box.height) / view.height,
      ];
    },
    x,
    y
  );
}

// The keys of a recording, without the moments they came.
export const keysOf = (script) =>
  script
    .split('\n')
    .filter((l) => / key /.test(l))
    .map((l) => l.replace(/^.* key /, ''));
