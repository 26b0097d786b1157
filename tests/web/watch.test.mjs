// Watching a recording on the page: a #replay= link of a golden game plays
// to the native runner's last picture and leaves the player's stored files
// alone; Files > Watch a recording takes a file the same way; a damaged
// link or file is refused with a message.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {deflateRawSync} from 'node:zlib';
import {readFileSync, writeFileSync, mkdtempSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {servedPage, open, canvasPixels, replay, repo, storedFile} from './harness.mjs';

const site = servedPage();
const golden = (name) => readFileSync(join(repo, 'tests/replay/golden', name + '.script'), 'utf8');
const pack = (text) => deflateRawSync(Buffer.from(text)).toString('base64url');

async function watchedToEnd(page) {
  await page.waitForFunction(() => Veldoria.watch.finished !== null, {timeout: 120000});
  assert.equal(await page.evaluate(() => Veldoria.watch.finished), 0);
}

for (const game of ['won-level1', 'save-load']) {
  test(`a link of golden game ${game} plays to the runner's last picture, storing nothing`, async () => {
    const script = golden(game);
    const page = await open(
      site.chromium.browser,
      `${site.server.url}index.html#replay=${pack(script)}&pace=instant`
    );
    await watchedToEnd(page);
    assert.ok((await canvasPixels(page)).equals(replay(script).pixels));
    assert.match(await page.evaluate(() => Veldoria.message.text()), /recording is over/);
    // The live text under the picture says what the game's screen says, as in play.
    const said = await page.evaluate(() => document.getElementById('screen-text').textContent);
    assert.match(said, /[A-Z]{3}/);
    // A one-player game names no one's turn.
    assert.doesNotMatch(said, /' turn/);
    for (const name of ['VELDORIA.SAV', 'VELDORIA.SCR']) {
      assert.equal(await storedFile(page, name), null, name);
    }
    // The watched game stays behind its last picture: F4 shows its chronicle.
    await page.keyboard.press('F4');
    await page.waitForFunction(() => Veldoria.chronicle.isOpen());
    assert.deepEqual(page.veldoriaErrors, []);
    await page.browserContext().close();
  });
}

// A recording of several people says in the live text whose turn it is, as
// play does: each person's faction and each computer faction's, while its
// turn goes on.
test('a watched game of several people names whose turn it is in the live text', async () => {
  const script = golden('several-save-load');
  const page = await open(
    site.chromium.browser,
    `${site.server.url}index.html#replay=${pack(script)}&pace=fast`
  );
  // Every first line the live text shows from now on.
  await page.evaluate(() => {
    const box = document.getElementById('screen-text');
    window.firstLines = new Set();
    new MutationObserver(() => {
      if (box.firstChild) window.firstLines.add(box.firstChild.textContent);
    }).observe(box, {childList: true});
  });
  const names = ["Olympians' turn", "Argonauts' turn", "Titans' turn"];
  await page.waitForFunction(
    (names) => names.every((name) => window.firstLines.has(name)),
    {timeout: 120000},
    names
  );
  await watchedToEnd(page);
  const turns = (await page.evaluate(() => [...window.firstLines])).filter((l) => / turn$/.test(l));
  for (const line of turns) {
    assert.match(line, /^(Olympians|Calydonians|Argonauts|Titans)' turn$/);
  }
  assert.deepEqual(page.veldoriaErrors, []);
  await page.browserContext().close();
});

// Whether picture b is picture a with each colour replaced by one colour
// of its own, and a different one for at least one: a palette's picture.
function inOtherColours(a, b) {
  const to = new Map();
  let changed = false;
  for (let i = 0; i < a.length; i += 3) {
    const from = a.readUIntBE(i, 3),
      into = b.readUIntBE(i, 3);
    if (to.has(from) && to.get(from) !== into) return false;
    to.set(from, into);
    changed ||= from !== into;
  }
  return changed;
}

test('a watch takes the colours its page address asks for', async () => {
  const script = golden('won-level1');
  const page = await open(
    site.chromium.browser,
    `${site.server.url}index.html?palette=accessible` + `#replay=${pack(script)}&pace=instant`
  );
  await watchedToEnd(page);
  assert.ok(inOtherColours(replay(script).pixels, await canvasPixels(page)));
  await page.browserContext().close();
});

// A watch whose game the test starts: an instant watch plays its whole game in
// about a second, quicker than keys reach a loaded machine's browser, so
// the first key is pressed before the game begins (its start waits on a
// run dependency of the test's), and later keys while the test holds the
// page (the page's own hold, for a reason of the test's).
async function openUnstarted(url) {
  const context = await site.chromium.browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({width: 1024, height: 800});
  page.veldoriaErrors = [];
  page.on('pageerror', (e) => page.veldoriaErrors.push(e));
  // The page's own script sets Module; the test's dependency joins its
  // preRun.
  await page.evaluateOnNewDocument(() => {
    let module;
    Object.defineProperty(window, 'Module', {
      configurable: true,
      get: () => module,
      set: (m) => {
        module = m;
        m.preRun = [() => addRunDependency('veldoria-test')];
      },
    });
  });
  await page.goto(url);
  await page.waitForFunction(
    () => window.Veldoria && Veldoria.watch && Veldoria.watch.text !== null,
    {timeout: 30000}
  );
  return page;
}
const startGame = (page) => page.evaluate(() => removeRunDependency('veldoria-test'));
const testHold = (page, on) => page.evaluate((h) => Veldoria.page.hold(h, 'test'), on);

test('Space pauses a watched game, N plays one turn, and the game ends as recorded', async () => {
  const script = golden('won-level1');
  const page = await openUnstarted(
    `${site.server.url}index.html#replay=${pack(script)}&pace=instant`
  );
  assert.equal(await page.evaluate(() => document.getElementById('watch-pause').hidden), false);
  const standsStill = async () => {
    const before = await canvasPixels(page);
    const clock = await page.evaluate(() => Veldoria.page.secondsOfDay());
    await new Promise((r) => setTimeout(r, 600));
    assert.ok((await canvasPixels(page)).equals(before), 'the picture moved while paused');
    assert.equal(await page.evaluate(() => Veldoria.page.secondsOfDay()), clock);
  };
  // N: on to the end of the turn, and paused there (twice).  The first N is
  // pressed before the game starts, the second where the first paused.
  for (let i = 0; i < 2; i++) {
    await page.keyboard.press('KeyN');
    if (i === 0) await startGame(page);
    await page.waitForFunction(() => Veldoria.watch.paused(), {timeout: 30000});
    assert.ok(await page.evaluate(() => Veldoria.page.held()));
    assert.equal(await page.evaluate(() => Veldoria.watch.finished), null);
    await standsStill();
    // Paused: the message and the title say so.
    assert.match(
      await page.evaluate(() => Veldoria.message.text()),
      /^Paused at \d+% of the keys$/
    );
    assert.match(await page.evaluate(() => document.title), /^Veldoria - Paused/);
  }
  assert.ok((await page.evaluate(() => Veldoria.page.frames)) > 0);
  // On a phone (iPhone SE) the watch's buttons keep the toolbar one row.
  await page.setViewport({width: 375, height: 667, deviceScaleFactor: 2});
  const rowTops = await page.$$eval('#toolbar > button, #toolbar > details > summary', (all) => [
    ...new Set(
      all
        .filter((e) => e.offsetParent !== null)
        .map((e) => Math.round(e.getBoundingClientRect().top))
    ),
  ]);
  assert.equal(rowTops.length, 1, `the toolbar takes ${rowTops.length} rows`);
  // Space plays on; Space again pauses at once (held by the test meanwhile,
  // so the game cannot end between the two); the toolbar's button too.
  await testHold(page, true);
  await page.keyboard.press('Space');
  assert.ok(!(await page.evaluate(() => Veldoria.watch.paused())));
  await page.keyboard.press('Space');
  assert.ok(await page.evaluate(() => Veldoria.watch.paused()));
  await testHold(page, false);
  assert.ok(await page.evaluate(() => Veldoria.page.held()));
  await standsStill();
  assert.equal(
    await page.evaluate(() => document.getElementById('watch-pause').textContent),
    'Play'
  );
  await page.click('#watch-pause');
  assert.ok(!(await page.evaluate(() => Veldoria.page.held())));
  await page.waitForFunction(() => !/Paused/.test(document.title));
  assert.doesNotMatch(await page.evaluate(() => Veldoria.message.text()), /Paused/);
  // The pauses changed nothing of the game.
  await watchedToEnd(page);
  assert.ok((await canvasPixels(page)).equals(replay(script).pixels));
  assert.equal(await page.evaluate(() => document.getElementById('watch-pause').hidden), true);
  assert.deepEqual(page.veldoriaErrors, []);
  await page.browserContext().close();
});

test('an instant watch says how far it is, paused and playing, and no more at its end', async () => {
  const script = golden('won-level1');
  const page = await openUnstarted(
    `${site.server.url}index.html#replay=${pack(script)}&pace=instant`
  );
  // Paused before its first step.
  await page.keyboard.press('Space');
  await startGame(page);
  await page.waitForFunction(() => Veldoria.watch.paused(), {timeout: 30000});
  await page.waitForFunction(() => /^Paused at \d+% of the keys$/.test(Veldoria.message.text()));
  assert.match(
    await page.evaluate(() => document.title),
    /^Veldoria - Paused at \d+% of the keys$/
  );
  await page.keyboard.press('Space');
  await watchedToEnd(page);
  assert.equal(await page.evaluate(() => document.title), 'Veldoria');
  assert.match(await page.evaluate(() => Veldoria.message.text()), /recording is over/);
  assert.ok((await canvasPixels(page)).equals(replay(script).pixels));
  await page.browserContext().close();
});

test("a link made on the page plays the page's own game", async () => {
  const page = await open(site.chromium.browser, `${site.server.url}index.html`);
  await page.waitForFunction(() => Veldoria.page.waitingForKey, {timeout: 30000});
  for (const key of ['Enter', 'Digit7']) {
    await page.keyboard.press(key);
    await page.waitForFunction(() => Veldoria.page.waitingForKey && !Veldoria.keys.ready());
  }
  const script = await page.evaluate(() => Veldoria.page.recording);
  const link = await page.evaluate((s) => Veldoria.watch.link(s), script);
  assert.match(link, /#replay=[A-Za-z0-9_-]+$/);
  await page.goto(link + '&pace=fast');
  await watchedToEnd(page);
  assert.ok((await canvasPixels(page)).equals(replay(script).pixels));
  await page.browserContext().close();
});

// Each refused link says what is wrong in words the player can act on, and
// never quotes the damaged bytes.
const damaged = [
  ['cut short', '!!!', /the link was cut short or changed; copy the whole link again/],
  ['not deflated', Buffer.from('key 13 28').toString('base64url'), /cut short or changed/],
  ['empty', '', /the link ends where its recording should be/],
  [
    'a deflate bomb',
    deflateRawSync(Buffer.alloc(5 * 1024 * 1024)).toString('base64url'),
    /unpacks to more than 4 MiB/,
  ],
  [
    'not UTF-8',
    deflateRawSync(Buffer.from([0x6b, 0x65, 0x79, 0x20, 0xff, 0xfe, 0x0a])).toString('base64url'),
    /it is not text/,
  ],
  [
    'not a key script',
    pack('clock 12:00:00.00\nkey nons\u00e9nse\n'),
    /its line 2 is not one the game/,
  ],
  ['waiting for ever', pack('wait 2147483647\nkey Enter\n'), /line 1: wait is longer than a day/],
  ['without keys', pack('clock 12:00:00.00\n# nothing\nwait 5\n'), /it holds no key to replay/],
];
for (const [what, packed, why] of damaged) {
  test(`a link whose recording is ${what} is refused with a message`, async () => {
    const page = await open(site.chromium.browser, `${site.server.url}index.html#replay=${packed}`);
    await page.waitForFunction(() => Veldoria.page.waitingForKey, {timeout: 30000});
    const said = await page.evaluate(() => Veldoria.message.text());
    assert.match(said, /This recording is damaged.*cannot be watched/);
    assert.match(said, why);
    assert.doesNotMatch(said, /nons|\\x|'/);
    // The page plays a game of its own instead, and records it.
    assert.equal(await page.evaluate(() => Veldoria.watch.text), null);
    // With its own toolbar: the keypad's button, not the watch's.
    assert.deepEqual(
      await page.evaluate(() =>
        ['keypad-toggle', 'watch-pause', 'watch-step'].map(
          (id) => document.getElementById(id).hidden
        )
      ),
      [false, true, true]
    );
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => / key /.test(Veldoria.page.recording));
    assert.equal(await page.evaluate(() => window.location.hash), '');
    await page.browserContext().close();
  });
}

test('Files > Watch a recording plays a file and refuses a damaged one', async () => {
  const dir = mkdtempSync(join(tmpdir(), 'veldoria-watch-'));
  try {
    const page = await open(site.chromium.browser, `${site.server.url}index.html`);
    await page.waitForFunction(() => Veldoria.page.waitingForKey, {timeout: 30000});
    writeFileSync(join(dir, 'bad.txt'), 'key 13 28\nwhat is this\n');
    await (await page.$('#watch-file')).uploadFile(join(dir, 'bad.txt'));
    await page.waitForFunction(() => /not a recording/.test(Veldoria.message.text()));
    assert.equal(await page.evaluate(() => Veldoria.watch.text), null);

    const script = golden('won-level1');
    writeFileSync(join(dir, 'good.txt'), script);
    const navigated = page.waitForNavigation();
    await (await page.$('#watch-file')).uploadFile(join(dir, 'good.txt'));
    await navigated;
    assert.match(page.url(), /#replay=/);
    await page.waitForFunction(() => window.Veldoria && Veldoria.page && Veldoria.page.frames > 0);
    assert.equal(await page.evaluate(() => Veldoria.watch.text), script);
    await page.browserContext().close();
  } finally {
    rmSync(dir, {recursive: true, force: true});
  }
});

// A recording the page made of a game begun by loading its stored saved
// game carries that saved game: a fresh page watches the same game, and so
// does the runner in a fresh folder; without its carry lines it would be
// another game.
test('a recording begun by loading the saved game plays as the page played it, anywhere', async () => {
  const dir = mkdtempSync(join(tmpdir(), 'veldoria-carry-'));
  try {
    const page = await open(site.chromium.browser, `${site.server.url}index.html`);
    await page.waitForFunction(() => Veldoria.page.waitingForKey, {timeout: 30000});
    const save = replay(golden('save-load')).save;
    writeFileSync(join(dir, 'game.sav'), save);
    await (await page.$('#upload')).uploadFile(join(dir, 'game.sav'));
    await page.waitForFunction(() => /uploaded/.test(Veldoria.message.text()));
    // The next start offers the saved game: L loads it, any key decides who
    // plays first, and the game plays on to the player's placement.
    await page.reload();
    await page.waitForFunction(() => window.Veldoria && Veldoria.page && Veldoria.page.frames > 0);
    await page.waitForFunction(() => Veldoria.page.waitingForKey, {timeout: 30000});
    for (const key of ['KeyL', 'Space']) {
      await page.keyboard.press(key);
      await page.waitForFunction(() => Veldoria.page.waitingForKey && !Veldoria.keys.ready(), {
        timeout: 60000,
      });
    }
    const script = await page.evaluate(() => Veldoria.page.recording);
    const carried = /^carry VELDORIA\.SAV (\d+) /m.exec(script);
    assert.ok(carried, script.slice(0, 300));
    assert.equal(Number(carried[1]), save.length);
    assert.match(script, /^at \d+ key l$/m);
    const own = await canvasPixels(page);
    assert.ok(replay(script).pixels.equals(own), "the runner's picture in a fresh folder");
    assert.ok(!replay(script.replace(/^carry .*\n/gm, '')).pixels.equals(own), 'without carry');

    const watcher = await open(
      site.chromium.browser,
      `${site.server.url}index.html#replay=${pack(script)}&pace=instant`
    );
    await watchedToEnd(watcher);
    assert.ok((await canvasPixels(watcher)).equals(own), "the fresh page's watch");
    assert.equal(await storedFile(watcher, 'VELDORIA.SAV'), null);
    assert.deepEqual(watcher.veldoriaErrors, []);
    await watcher.browserContext().close();

    // Made before recordings carried their files, it is watched all the
    // same, with a warning.
    const old = await open(
      site.chromium.browser,
      `${site.server.url}index.html#replay=${pack(script.replace(/^carry .*\n/gm, ''))}`
    );
    await old.waitForFunction(() =>
      /^This recording began at the offer of a saved game it does not carry .*another game\.$/.test(
        Veldoria.message.text()
      )
    );
    assert.equal(await old.evaluate(() => Veldoria.watch.finished), null);
    await old.browserContext().close();
    await page.browserContext().close();
  } finally {
    rmSync(dir, {recursive: true, force: true});
  }
});

test('a recording that reads a saved game it does not carry is refused with a message', async () => {
  const script = golden('won-level1').replace(/\n/, '\nuncarried VELDORIA.SAV\n');
  const page = await open(
    site.chromium.browser,
    `${site.server.url}index.html#replay=${pack(script)}`
  );
  await page.waitForFunction(() => Veldoria.page.waitingForKey, {timeout: 30000});
  const said = await page.evaluate(() => Veldoria.message.text());
  assert.match(said, /This recording cannot be watched: it reads a saved game it does not carry/);
  assert.equal(await page.evaluate(() => Veldoria.watch.text), null);
  await page.browserContext().close();
});
