// What the tests of the installed page share: a copy of the built page to
// serve and change (a build of its own, stamped as the build stamps it),
// the stored files read straight from IndexedDB, and waits for the service
// worker.
import {execFileSync} from 'node:child_process';
import {cpSync, mkdtempSync, readFileSync, appendFileSync, rmSync, readdirSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {builtPage, repo} from './harness.mjs';

// The build's name as its service worker has it.
export function buildOf(dir) {
  return readFileSync(join(dir, 'sw.js'), 'utf8').match(/^var BUILD = '([^']+)';$/m)[1];
}

// A fresh folder with a copy of the built page; remove it with rmSync.
export function copyPage(from = builtPage) {
  const dir = mkdtempSync(join(tmpdir(), 'veldoria-page-'));
  cpSync(from, dir, {recursive: true});
  return dir;
}

// Put the page of folder from in place of the page served from folder to.
export function deploy(from, to, names = readdirSync(from)) {
  for (const name of names) cpSync(join(from, name), join(to, name));
}

// Another build of the page in dir: its JavaScript and style sheet marked,
// then stamped again with its own name.  Returns that name.
export function rebuild(dir, mark) {
  appendFileSync(join(dir, 'veldoria.js'), `\n// ${mark}\n`);
  appendFileSync(join(dir, 'style.css'), `\n/* ${mark} */\n`);
  const version = buildOf(dir).replace(/-[0-9a-f]+$/, '');
  execFileSync('cmake', [
    `-DPAGE=${dir}`,
    `-DVERSION=${version}`,
    `-DINDEX=${join(repo, 'frontend/web/index.html')}`,
    `-DWORKER=${join(repo, 'frontend/web/sw.js')}`,
    '-P',
    join(repo, 'frontend/web/stamp.cmake'),
  ]);
  return buildOf(dir);
}

export const removeDir = (dir) => rmSync(dir, {recursive: true, force: true});

// Wait until a service worker of build controls the page and its cache is
// full.
export async function controlledBy(page, build) {
  await page.waitForFunction(
    async (b) => {
      const worker = navigator.serviceWorker.controller;
      if (!worker || !(await caches.has('veldoria-' + b))) return false;
      const script = await (await caches.open('veldoria-' + b)).keys();
      const registration = await navigator.serviceWorker.getRegistration();
      return (
        script.length > 0 &&
        registration.active &&
        registration.active.state === 'activated' &&
        !registration.installing &&
        !registration.waiting
      );
    },
    {timeout: 30000, polling: 200},
    build
  );
}

// Every file IndexedDB holds for the game, {name: bytes}, read straight from
// the database (works in any tab of the browser context, holder or not).
export async function storedFiles(page) {
  const files = await page.evaluate(
    () =>
      new Promise((done, fail) => {
        const open = indexedDB.open('/veldoria');
        let none = false;
        // No database yet: nothing stored (and none made here).
        open.onupgradeneeded = () => {
          none = true;
          open.transaction.abort();
        };
        open.onerror = (event) => {
          event.preventDefault();
          if (none) done({});
          else fail(open.error);
        };
        open.onsuccess = () => {
          const db = open.result;
          const tx = db.transaction('FILE_DATA', 'readonly');
          const keys = tx.objectStore('FILE_DATA').getAllKeys();
          const values = tx.objectStore('FILE_DATA').getAll();
          tx.oncomplete = () => {
            const out = {};
            keys.result.forEach((k, i) => {
              out[String(k).replace(/^\/veldoria\//, '')] = Array.from(values.result[i].contents);
            });
            db.close();
            done(out);
          };
        };
      })
  );
  return Object.fromEntries(Object.entries(files).map(([n, b]) => [n, Buffer.from(b)]));
}

// The text of a stored file, or null.
export async function storedText(page, name) {
  const file = (await storedFiles(page))[name];
  return file ? file.toString('latin1') : null;
}

// The page's message now ('' for none).
export const shownMessage = (page) => page.evaluate(() => Veldoria.message.text());

// The page's message, once one matching pattern shows.
export async function message(page, pattern) {
  await page.waitForFunction(
    (p) => new RegExp(p).test(Veldoria.message.text()),
    {timeout: 15000, polling: 100},
    pattern.source
  );
  return shownMessage(page);
}
