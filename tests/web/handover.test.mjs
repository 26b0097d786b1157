// A game played from different devices, a turn at a time: two browsers with
// profiles of their own on one server.  The game is sent on as a link at
// each hand-over screen; the other browser opens it, replays it to the
// next person's prompt and plays on, and sends it back.  A link the game
// refuses is said, and the player's own game stays kept; a hand-over whose
// earlier turn changed opens with a warning naming that turn; the box at a
// hand-over screen works by keyboard and by touch.
import {test, before, after} from 'node:test';
import assert from 'node:assert/strict';
import {mkdirSync, mkdtempSync, copyFileSync, readFileSync, writeFileSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {execFileSync} from 'node:child_process';
import {join} from 'node:path';
import {deflateSync, inflateSync} from 'node:zlib';
import {
  servedPage,
  launch,
  settle,
  recording,
  replay,
  rows,
  canvasPixels,
  differingPixels,
  storedFile,
  headlessRunner,
  repo,
} from './harness.mjs';
import {readPng} from './png.mjs';

const site = servedPage();
// The second device: a browser of its own, with its own profile.
let other = null;
before(async () => {
  other = await launch();
});
after(async () => {
  await other?.close();
});

const shots = process.env.VELDORIA_SHOTS || '';
const shot = async (page, name) => {
  if (!shots) return;
  mkdirSync(shots, {recursive: true});
  await page.screenshot({path: `${shots}/${name}.png`});
};

const phone = {width: 360, height: 640, hasTouch: true, isMobile: true};
const names = {1: 'Olympians', 4: 'Titans'};
// The colour of each person's cities on the map.
const colourOf = {1: 1, 4: 2};
const players = '?players=olympians,titans&handover';

// The script a link carries.
const scriptOf = (link) =>
  inflateSync(Buffer.from(link.slice(link.indexOf('#game=') + 6), 'base64url')).toString();
const linkOf = (script) => '#game=' + deflateSync(Buffer.from(script)).toString('base64url');
const keptGame = (page) => page.evaluate(() => localStorage.getItem('veldoria-kept-recording'));

// A page of browser's own profile (its default context) at url, once its
// game waits for a key.  Any page of that browser open before is closed
// first: one game per browser.
async function visit(browser, url, viewport = {width: 1024, height: 800}, setUp = null) {
  for (const p of await browser.pages()) await p.close();
  const page = await browser.newPage();
  await page.setViewport(viewport);
  if (setUp) await page.evaluateOnNewDocument(setUp);
  page.errors = [];
  page.on('pageerror', (e) => page.errors.push(e));
  await page.goto(url);
  await page.waitForFunction(() => window.Veldoria && Veldoria.page.frames > 0, {
    timeout: 60000,
  });
  await settle(page);
  return page;
}

const boxShown = (page) => page.evaluate(() => Veldoria.handOver.shown());

// Play the game on by keyboard, each key decided from the runner's replay
// of the page's own recording: level 7, 3 armies, every placement on the
// pick-th city of the faction whose turn it is, then a pass (after saving
// the game once, when save is true); until the box at a hand-over screen
// shows.  The faction it names.
async function playToHandOver(page, pick = 0, save = false) {
  for (let step = 0; step < 200; step++) {
    await settle(page);
    if (await boxShown(page)) return page.evaluate(() => Veldoria.handOver.faction);
    const {dump} = replay(await recording(page));
    const r = rows(dump);
    const t = (n) => (r[n] || '').trim();
    const faction = Number(dump.match(/^CurrentFaction (\d+)$/m)[1]);
    let keys;
    if (t(4) === 'LEVEL OF DIFFICULTY') keys = ['7'];
    else if (t(4) === 'STARTING NUMBER OF') keys = ['3'];
    else if (t(7) === 'PRESS ANY KEY') throw new Error('a hand-over screen without its box');
    else if (t(5) === 'PRESS ANY KEY') keys = ['Enter'];
    else if (t(6) === 'DEST/CITY: ?') {
      const owned = [
        ...dump.matchAll(new RegExp(`^city (\\d+) colour ${colourOf[faction]} `, 'gm')),
      ];
      keys = [...owned[Math.min(pick, owned.length - 1)][1], 'Enter'];
    } else if (t(8) === 'NUM./ARMIES: ?') keys = [...r[4].match(/ARMIES = +(\d+)/)[1], 'Enter'];
    else if (t(5) === 'ACTION ?:' && save) {
      // Save the game (Q, 3), then back to it (1).
      save = false;
      keys = ['q', '3'];
    } else if (t(4) === 'QUIT ?  SELECT OPT.') keys = ['1'];
    else if (t(5) === 'ACTION ?:') keys = ['p'];
    else throw new Error('an unforeseen question:\n' + dump);
    for (const key of keys) {
      await settle(page);
      await page.keyboard.press(key);
    }
  }
  throw new Error('no hand-over screen came');
}

// Copy link at the box: the link, as the clipboard (or, where the browser
// refuses it, the field to copy it by hand) has it.
async function copyLink(page, clipboard) {
  await page.click('#hand-over-copy');
  if (clipboard) {
    await page.waitForFunction(() => /The link is copied/.test(Veldoria.message.text()));
    return page.evaluate(() => navigator.clipboard.readText());
  }
  await page.waitForSelector('#hand-over-by-hand', {visible: true});
  return page.$eval('#hand-over-link', (field) => field.value);
}

// The picture and the dump of the runner's replay of a hand-over as it was
// sent, its carried files and its check line included, which must stand at
// the next person's prompt (the runner fails otherwise).
function replayedHandOver(script) {
  const dir = mkdtempSync(join(tmpdir(), 'veldoria-handover-'));
  try {
    for (const p of ['VELDOR1.OVL', 'VELDOR2.OVL', 'VELDOR3.OVL'])
      copyFileSync(join(repo, 'assets', p), join(dir, p));
    writeFileSync(join(dir, 'sent.txt'), script);
    const args = ['--dir', dir, '--script', join(dir, 'sent.txt')];
    const dump = execFileSync(headlessRunner, [...args, '--screenshot', join(dir, 'shot.png')], {
      encoding: 'utf8',
    });
    assert.match(dump, /^phase PlayerTurn$/m);
    const next = {olympians: 1, titans: 4}[/^next (\w+) /m.exec(script)[1]];
    assert.equal(Number(dump.match(/^CurrentFaction (\d+)$/m)[1]), next);
    return {dump, pixels: readPng(readFileSync(join(dir, 'shot.png')))};
  } finally {
    rmSync(dir, {recursive: true, force: true});
  }
}

test('a game handed over four times between two browsers ends as the runner replays it', async () => {
  const a = {browser: site.chromium.browser, plays: 1, clipboard: true};
  const b = {browser: other.browser, plays: 4, clipboard: false};
  await a.browser
    .defaultBrowserContext()
    .overridePermissions(site.server.url, ['clipboard-read', 'clipboard-sanitized-write']);
  // The second device's clipboard refuses: the link is copied by hand.
  const refuseClipboard = () => {
    navigator.clipboard.writeText = () => Promise.reject(new Error('refused'));
  };
  // The second device has a game of its own in progress, kept as it goes.
  let page = await visit(b.browser, site.server.url, undefined, refuseClipboard);
  await page.keyboard.press('7');
  await settle(page);
  const own = await keptGame(page);
  assert.match(own, / key /);

  page = await visit(a.browser, site.server.url + players);
  let at = a,
    sent = 0,
    script = '';
  while (sent < 4) {
    const next = await playToHandOver(page);
    if (next === at.plays) {
      await page.click('#hand-over-here');
      continue;
    }
    const link = await copyLink(page, at.clipboard);
    assert.ok(link.startsWith(site.server.url) && /^#game=[\w-]+$/.test(new URL(link).hash), link);
    script = scriptOf(link);
    assert.match(script, new RegExp(`^next ${names[next].toLowerCase()} [0-9a-f]{16}\\n?$`, 'm'));
    // The device keeps the hand-over it sent in the game's own folder.
    const id = script.match(/^handover ([0-9a-f]{16})$/m)[1];
    assert.equal(String(await storedFile(page, `GAME-${id}/HANDOVER.TXT`)), script);
    sent++;
    at = at === a ? b : a;
    page = await visit(at.browser, link, undefined, at === b ? refuseClipboard : null);
    // The other device shows the last picture of the hand-over's replay,
    // the next person's prompt, and plays on from there.
    assert.equal(await boxShown(page), false);
    assert.equal(differingPixels(await canvasPixels(page), replayedHandOver(script).pixels), 0);
    assert.deepEqual(page.errors, []);
  }
  // The fourth link, made on the second device, came back to the first.
  assert.equal(at, a);
  assert.match(script, /^next olympians /m);
  // The second device's own game stays kept, its files untouched.
  page = await visit(b.browser, site.server.url, undefined, refuseClipboard);
  assert.equal(await keptGame(page), own);
  assert.equal(await storedFile(page, 'VELDORIA.SAV'), null);
});

// A link whose script is changed by hand: a new check for its `next` line,
// so it is whole.
function fnv1a64(text) {
  let hash = 0xcbf29ce484222325n;
  for (const byte of Buffer.from(text)) {
    hash ^= BigInt(byte);
    hash = (hash * 0x100000001b3n) & 0xffffffffffffffffn;
  }
  return hash.toString(16).padStart(16, '0');
}
function withNext(script, faction) {
  const head = script.slice(0, script.search(/^next /m));
  return head + `next ${faction} ${fnv1a64(head)}\n`;
}

test("a link the game refuses is said, and the player's own game stays kept", async () => {
  // A hand-over to refuse, from a game started here.
  let page = await visit(site.chromium.browser, site.server.url + players);
  while ((await playToHandOver(page)) !== 4) await page.click('#hand-over-here');
  const link = await page.$eval('#hand-over-link', (field) => field.value);
  const script = scriptOf(link);
  // The player's own game, in progress.
  page = await visit(site.chromium.browser, site.server.url);
  await page.keyboard.press('7');
  await settle(page);
  const own = await keptGame(page);

  const hash = link.slice(link.indexOf('#game='));
  // What is sent, and the words of the refusal that say why.
  const cases = [
    ['cut short', hash.slice(0, hash.length - 12), /not whole/],
    ['not a key script', linkOf('this is no game\n'), /no key script/],
    ['over 4 MiB unpacked', linkOf('#' + ' '.repeat(5 * 1024 * 1024)), /4 MiB/],
    [
      'no hand-over',
      linkOf(script.slice(0, script.search(/^next /m)).replace(/^handover .*\n/m, '')),
      /no hand-over/,
    ],
    ["not at that person's turn", linkOf(withNext(script, 'olympians')), /Olympians' turn/],
  ];

  for (const [what, bad, why] of cases) {
    page = await visit(site.chromium.browser, site.server.url + bad);
    // The page went back to the player's own game and says why.
    await page.waitForFunction(() => /cannot be opened/.test(Veldoria.message.text()), {
      timeout: 60000,
    });
    const said = await page.evaluate(() => Veldoria.message.text());
    assert.match(said, /^This game cannot be opened: .+\. Nothing of yours has changed\.$/, what);
    assert.match(said, why, what);
    assert.equal(new URL(page.url()).hash, '', what);
    assert.equal(await keptGame(page), own, what);
    await page.waitForSelector('#resume-offer', {visible: true});
    if (what === 'cut short') await shot(page, 'refused');
  }
});

test('a hand-over whose earlier turn changed opens with a warning naming it', async () => {
  // The first device sends the game to the Titans and then plays their
  // turn itself, on to the Olympians' hand-over, which it keeps.
  let page = await visit(site.chromium.browser, site.server.url + players);
  while ((await playToHandOver(page)) !== 4) await page.click('#hand-over-here');
  const toTitans = await page.$eval('#hand-over-link', (field) => field.value);
  await page.click('#hand-over-here');
  assert.equal(await playToHandOver(page, 0), 1);
  // The second device plays the Titans' turn otherwise, and sends it back.
  page = await visit(other.browser, toTitans);
  assert.equal(await playToHandOver(page, 1), 1);
  const back = await page.$eval('#hand-over-link', (field) => field.value);
  page = await visit(site.chromium.browser, back, phone);
  await page.waitForFunction(() => /turn/.test(Veldoria.message.text()));
  const said = await page.evaluate(() => Veldoria.message.text());
  assert.match(said, /round \d+, the Titans' turn/, said);
  await shot(page, 'phone-warning');
  // The game goes on all the same, at the Olympians' prompt.
  assert.equal(
    differingPixels(await canvasPixels(page), replayedHandOver(scriptOf(back)).pixels),
    0
  );
});

test('the box at a hand-over screen, by keyboard and by touch on a phone', async () => {
  // Keyboard: Copy link has the focus; Enter copies and the game waits on;
  // Tab goes on to Play here, whose Enter is the screen's key.
  // A browser without a share sheet shows no Share.
  let page = await visit(site.chromium.browser, site.server.url + players, undefined, () => {
    navigator.clipboard.writeText = () => Promise.resolve();
    delete Navigator.prototype.share;
  });
  await playToHandOver(page);
  assert.equal(await page.evaluate(() => document.activeElement.id), 'hand-over-copy');
  assert.equal(await page.$eval('#hand-over-share', (b) => b.hidden), true);
  let before = await recording(page);
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => /The link is copied/.test(Veldoria.message.text()));
  assert.equal(await recording(page), before, 'no key reached the game');
  assert.equal(await boxShown(page), true);
  await page.keyboard.press('Tab');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'hand-over-here');
  await page.keyboard.press('Enter');
  await settle(page);
  assert.equal(await boxShown(page), false);
  assert.match((await recording(page)).slice(before.length), /^[^\n]* key Enter\n$/);
  // Any other key at the next hand-over screen is the screen's: the box goes.
  await playToHandOver(page);
  before = await recording(page);
  await page.keyboard.press('x');
  await settle(page);
  assert.equal(await boxShown(page), false);
  assert.notEqual(await recording(page), before);

  // Touch, on a phone with a share sheet: every button a fingertip each
  // way and on the screen.
  page = await visit(site.chromium.browser, site.server.url + players, phone, () => {
    navigator.share = (data) => {
      window.sharedLink = data.url;
      return Promise.resolve();
    };
  });
  await playToHandOver(page);
  await shot(page, 'phone-box');
  const buttons = await page.$$eval('#hand-over button', (all) =>
    all.map((e) => ({id: e.id, ...e.getBoundingClientRect().toJSON()}))
  );
  assert.deepEqual(
    buttons.map((b) => b.id),
    ['hand-over-copy', 'hand-over-share', 'hand-over-here']
  );
  for (const b of buttons) {
    assert.ok(b.width >= 44 && b.height >= 44, `${b.id} ${b.width}x${b.height}`);
    assert.ok(b.left >= 0 && b.top >= 0 && b.right <= phone.width && b.bottom <= phone.height);
  }
  await page.tap('#hand-over-share');
  await page.waitForFunction(() => window.sharedLink);
  const link = await page.$eval('#hand-over-link', (field) => field.value);
  assert.equal(await page.evaluate(() => window.sharedLink), link);
  before = await recording(page);
  await page.tap('#hand-over-here');
  await settle(page);
  assert.equal(await boxShown(page), false);
  assert.notEqual(await recording(page), before);
  // The game sent goes on on the other phone.
  page = await visit(other.browser, link, phone);
  await shot(page, 'phone-continued');
  assert.equal(
    differingPixels(await canvasPixels(page), replayedHandOver(scriptOf(link)).pixels),
    0
  );
});

test("a game saved before it is sent on goes on in the game's own folder, saved game and all", async () => {
  let page = await visit(site.chromium.browser, site.server.url + players);
  // On to the Titans' hand-over screen after a save (Q, 3) in a turn.
  const saved = async () => / key q\n[^\n]* key 3\n/.test(await recording(page));
  while ((await playToHandOver(page, 0, !(await saved()))) !== 4 || !(await saved()))
    await page.click('#hand-over-here');
  const link = await page.$eval('#hand-over-link', (field) => field.value);
  const script = scriptOf(link);
  const id = script.match(/^handover ([0-9a-f]{16})$/m)[1];
  // Saved on this device in the game's folder, never in the player's own,
  // as the runner's replay of its keys saves it.
  const replayed = replayedHandOver(script);
  const save = replay(script.slice(0, script.search(/^next /m))).save;
  assert.ok(save, 'the runner saved the game too');
  assert.deepEqual(await storedFile(page, `GAME-${id}/VELDORIA.SAV`), save);
  assert.equal(await storedFile(page, 'VELDORIA.SAV'), null);
  // The other device takes the game's saved game into its folder as it goes
  // on, and plays the Titans' turn on to the next hand-over.
  page = await visit(other.browser, link);
  assert.equal(differingPixels(await canvasPixels(page), replayed.pixels), 0);
  await page.waitForFunction(
    (name) => Veldoria.storage.read(name) !== null,
    {timeout: 30000},
    `GAME-${id}/VELDORIA.SAV`
  );
  assert.deepEqual(await storedFile(page, `GAME-${id}/VELDORIA.SAV`), save);
  assert.equal(await storedFile(page, 'VELDORIA.SAV'), null);
  assert.equal(await playToHandOver(page), 1);
  const back = scriptOf(await page.$eval('#hand-over-link', (field) => field.value));
  assert.ok(back.startsWith(script.slice(0, script.search(/^next /m))));
  replayedHandOver(back);
  assert.deepEqual(page.errors, []);
});

test('Files > Open a game sent to you takes pasted text or a file', async () => {
  let page = await visit(site.chromium.browser, site.server.url + players);
  while ((await playToHandOver(page)) !== 4) await page.click('#hand-over-here');
  const link = await page.$eval('#hand-over-link', (field) => field.value);
  const script = scriptOf(link);
  page = await visit(other.browser, site.server.url);
  const openSent = async () => {
    await page.click('#files-menu summary');
    await page.click('#open-sent');
    await page.waitForFunction(() => document.getElementById('sent').open);
  };
  // Text that is no game sent on is said in the dialog, and nothing happens.
  const own = await recording(page);
  await openSent();
  await page.type('#sent-text', 'this is no game');
  await page.click('#sent-open');
  await page.waitForFunction(() => document.getElementById('sent-why').textContent !== '');
  assert.match(
    await page.$eval('#sent-why', (e) => e.textContent),
    /^This game cannot be opened: it is no key script/
  );
  assert.equal(await page.$eval('#sent', (d) => d.open), true);
  assert.equal(await recording(page), own);
  // The window's file (the link's part and a line end), pasted.
  await page.$eval(
    '#sent-text',
    (e, text) => (e.value = text),
    link.slice(link.indexOf('#game=')) + '\n'
  );
  await Promise.all([page.waitForNavigation(), page.click('#sent-open')]);
  await page.waitForFunction(() => Veldoria.page.frames > 0);
  await settle(page);
  assert.equal(differingPixels(await canvasPixels(page), replayedHandOver(script).pixels), 0);
  // A plain script, from a file.
  page = await visit(other.browser, site.server.url);
  await openSent();
  const [chooser] = await Promise.all([page.waitForFileChooser(), page.click('#sent-choose')]);
  const file = join(other.profile, 'sent.txt');
  writeFileSync(file, script);
  await Promise.all([page.waitForNavigation(), chooser.accept([file])]);
  await page.waitForFunction(() => Veldoria.page.frames > 0);
  await settle(page);
  assert.equal(differingPixels(await canvasPixels(page), replayedHandOver(script).pixels), 0);
});
