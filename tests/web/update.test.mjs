// A new build of the page on the server replaces the old one at the next
// load (a page open when it is ready offers to reload into it), and the
// page says once that it was updated; a page keeps being
// served its own build's files while the new one takes over; a build the
// server only half has never enters the cache.
import {test, before, after} from 'node:test';
import assert from 'node:assert/strict';
import {startServer, launch, open, settle} from './harness.mjs';
import {
  copyPage,
  removeDir,
  deploy,
  rebuild,
  buildOf,
  controlledBy,
  shownMessage,
} from './webapp.mjs';

let chromium,
  site,
  builds = [];
before(async () => {
  chromium = await launch();
  site = copyPage();
});
after(async () => {
  await chromium?.close();
  [site, ...builds].forEach(removeDir);
});

const buildShown = (page) => page.evaluate(() => Module.veldoriaBuild);

test('a new build replaces the old at the next load, and the page says so once', async () => {
  const server = await startServer(site);
  try {
    const a = buildOf(site);
    const b = copyPage(site),
      c = copyPage(site);
    builds.push(b, c);
    const bName = rebuild(b, 'build B'),
      cName = rebuild(c, 'build C');
    assert.notEqual(a, bName);

    const page = await open(chromium.browser, server.url);
    await controlledBy(page, a);
    const reload = async () => {
      await page.reload();
      await page.waitForFunction(() => window.Veldoria && Veldoria.page.frames > 0, {
        timeout: 30000,
      });
      await settle(page);
    };

    // B on the server: this load is still A, from its cache, and B takes
    // over behind it; the page offers to reload into it.
    const offer = () =>
      page.$eval('#update', (u) => !u.hidden && u.checkVisibility() && u.textContent);
    assert.equal(await offer(), false, 'no newer build yet');
    deploy(b, site);
    await reload();
    assert.equal(await buildShown(page), a);
    await controlledBy(page, bName);
    await page.waitForFunction(() => Veldoria.offline.ready !== '', {timeout: 30000});
    assert.equal(await offer(), 'Reload to update');
    // The old page is still served its own files, the new build its own.
    const script = (build) =>
      page.evaluate((name) => fetch('veldoria.js?build=' + name).then((r) => r.text()), build);
    assert.doesNotMatch(await script(a), /build B/);
    assert.match(await script(bName), /build B\n$/);

    // The offer taken: the page reloads as B, and says it was updated.
    await Promise.all([page.waitForNavigation(), page.click('#update')]);
    await page.waitForFunction(() => window.Veldoria && Veldoria.page.frames > 0, {timeout: 30000});
    await settle(page);
    assert.equal(await buildShown(page), bName);
    assert.match(await shownMessage(page), /Veldoria has been updated/);
    assert.equal(await offer(), false);
    await reload();
    assert.equal(await buildShown(page), bName);
    assert.doesNotMatch(await shownMessage(page), /updated/);

    // C's worker and page on the server, but still B's JavaScript: C never
    // installs, and B goes on serving.
    deploy(c, site, ['sw.js', 'index.html']);
    const failed = await page.evaluate(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      const outcome = await registration.update().then(
        () => 'updated',
        (e) => String(e)
      );
      while (registration.installing) await new Promise((r) => setTimeout(r, 100));
      return outcome;
    });
    assert.ok(failed, 'the update check ran');
    assert.equal(await page.evaluate((n) => caches.has('veldoria-' + n), cName), false);
    await reload();
    assert.equal(await buildShown(page), bName);

    // All of C there: it takes over at the next load after it is found.
    deploy(c, site);
    await reload();
    await controlledBy(page, cName);
    await reload();
    assert.equal(await buildShown(page), cName);
    assert.match(await shownMessage(page), /Veldoria has been updated/);
    // A, twice replaced, is dropped; B is kept for pages still open.
    assert.deepEqual(
      (await page.evaluate(() => caches.keys())).sort(),
      [`veldoria-${bName}`, `veldoria-${cName}`].sort()
    );
    assert.deepEqual(page.veldoriaErrors, []);
    await page.browserContext().close();
  } finally {
    server.stop();
  }
});
