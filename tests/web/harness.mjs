// What the page's tests share: the static server (started on a free port
// of 127.0.0.1, stopped by its process id), Debian's chromium driven by
// puppeteer-core, and the native headless runner replaying the page's own
// recording, whose screenshot the canvas must equal pixel for pixel.
//
// Environment: VELDORIA_WEB_DIR the built page (default build-web/web),
// VELDORIA_HEADLESS the native veldoria-headless (default
// build/programs/headless/veldoria-headless), relative to the repository.
import {spawn, execFileSync} from 'node:child_process';
import {mkdtempSync, copyFileSync, writeFileSync, readFileSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join, resolve, dirname} from 'node:path';
import {fileURLToPath} from 'node:url';
import puppeteer from 'puppeteer-core';
import {readPng} from './png.mjs';

export const repo = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
const pageDir = resolve(repo, process.env.VELDORIA_WEB_DIR || 'build-web/web');
const headless = resolve(repo, process.env.VELDORIA_HEADLESS ||
                         'build/programs/headless/veldoria-headless');

export async function startServer() {
  const child = spawn(process.execPath, [join(repo, 'tests/web/serve.mjs'), pageDir],
                      {stdio: ['ignore', 'pipe', 'inherit']});
  const url = await new Promise((ok, fail) => {
    child.stdout.once('data', (data) => ok(String(data).trim()));
    child.once('exit', (code) => fail(new Error(`the server stopped (${code})`)));
  });
  return {url, stop: () => process.kill(child.pid)};
}

export async function launch() {
  const profile = mkdtempSync(join(tmpdir(), 'veldoria-chromium-'));
  const args = ['--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', `--user-data-dir=${profile}`,
                '--autoplay-policy=user-gesture-required'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({executablePath: '/usr/bin/chromium', headless: true,
                                          args, userDataDir: profile});
  return {browser, close: async () => {
    await browser.close();
    rmSync(profile, {recursive: true, force: true});
  }};
}

// Open the page and wait for its first frame.
export async function open(browser, url) {
  const page = await browser.newPage();
  await page.setViewport({width: 1024, height: 800});
  const errors = [];
  page.on('pageerror', (e) => errors.push(e));
  await page.goto(url);
  await page.waitForFunction(() => window.Module && Module.veldoria && Module.veldoria.frames > 0,
                             {timeout: 30000});
  page.veldoriaErrors = errors;
  return page;
}

// Wait until the game waits for a key with none queued.
export async function settle(page) {
  await page.waitForFunction(
      () => Module.veldoria.waitingForKey && !Module.veldoria.keys.ready(), {timeout: 60000});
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

// Replay a script on the native headless runner: its dump and its final
// screen as RGB bytes.
export function replay(script, extraArgs = []) {
  const dir = mkdtempSync(join(tmpdir(), 'veldoria-replay-'));
  try {
    for (const p of ['VELDOR1.OVL', 'VELDOR2.OVL', 'VELDOR3.OVL']) {
      copyFileSync(join(repo, 'assets', p), join(dir, p));
    }
    writeFileSync(join(dir, 'script'), script);
    const dump = execFileSync(headless, ['--dir', dir, '--script', join(dir, 'script'),
                                         '--screenshot', join(dir, 'shot.png'), ...extraArgs],
                              {encoding: 'utf8'});
    return {dump, pixels: readPng(readFileSync(join(dir, 'shot.png')))};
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
  return page.evaluate(() => Module.veldoria.recording);
}
