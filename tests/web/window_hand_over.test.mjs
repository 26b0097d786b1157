// A game played by hand-over, handed between the page and the window: the
// page plays the Olympians' turn and makes its link; the window (in a
// virtual X server of its own, driven by tests/desktop/smoke.sh from_page)
// opens that link as a file with --continue, plays the Titans' turn and
// saves the game as a file to send on; the page, in a profile of its own,
// opens that file with Files > Open a game sent to you.  Each side opens
// the game at the very picture the native runner replays the hand-over to.
// Skipped without the window's program or a virtual X server.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {copyFileSync, existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {inflateSync} from 'node:zlib';
import {join, resolve} from 'node:path';
import {
  servedPage,
  open,
  settle,
  recording,
  replay,
  rows,
  canvasPixels,
  differingPixels,
  repo,
} from './harness.mjs';
import {readPng} from './png.mjs';

const site = servedPage();
const windowGame = resolve(repo, process.env.VELDORIA_DESKTOP || 'build/programs/desktop/veldoria');
const headless = resolve(
  repo,
  process.env.VELDORIA_HEADLESS || 'build/programs/headless/veldoria-headless'
);
const has = (tool) => {
  try {
    execFileSync('sh', ['-c', `command -v ${tool}`], {stdio: 'ignore'});
    return true;
  } catch {
    return false;
  }
};
const missing =
  [windowGame, headless].find((p) => !existsSync(p)) ||
  ['xvfb-run', 'xdotool', 'convert', 'import'].find((t) => !has(t));

// The script a link carries: its data after #game=, packed, in base64url.
function scriptOf(link) {
  const data = link.slice(link.indexOf('#game=') + 6).trim();
  return inflateSync(Buffer.from(data, 'base64url')).toString('utf8');
}

// The keys for the question the page's game asks, from the runner's dump of
// its recording so far: the person's placements on the first city their
// faction holds, a pass at the prompt (at speed 1 first); null at a
// hand-over screen, which says whose turn comes.
function keysFor(dump) {
  const r = rows(dump);
  const trim = (n) => (r[n] || '').trim();
  const faction = Number(dump.match(/^CurrentFaction (\d+)/m)[1]);
  const colour = {1: 1, 4: 2}[faction];
  if (trim(4) === 'LEVEL OF DIFFICULTY') return ['4'];
  if (trim(4) === 'STARTING NUMBER OF') return ['3'];
  if (trim(7) === 'PRESS ANY KEY' && trim(8) === 'TO PLAY.') return null;
  if (trim(5) === 'PRESS ANY KEY') return ['Enter'];
  if (trim(6) === 'DEST/CITY: ?') {
    return [...dump.match(new RegExp(`^city (\\d+) colour ${colour} `, 'm'))[1], 'Enter'];
  }
  if (trim(8) === 'NUM./ARMIES: ?') return [...r[4].match(/ARMIES = +(\d+)/)[1], 'Enter'];
  if (trim(5) === 'ACTION ?:') {
    return Number(dump.match(/^Speed (\d+)/m)[1]) > 1 ? ['s', 'f'] : ['p'];
  }
  throw new Error('an unforeseen question:\n' + dump);
}

// Play the Olympians' turn at the page until the Titans' hand-over screen,
// whose box holds the link; the Olympians' own hand-over screen is played
// here (Play here).  Returns the link.
async function playToTitans(page) {
  for (let step = 0; step < 300; step++) {
    await settle(page);
    const {dump} = replay(await recording(page));
    const keys = keysFor(dump);
    if (keys === null) {
      const faction = Number(dump.match(/^CurrentFaction (\d+)/m)[1]);
      await page.waitForFunction((f) => Veldoria.handOver.faction === f, {}, faction);
      if (faction === 4) return page.evaluate(() => Veldoria.handOver.link);
      await page.click('#hand-over-here');
      await page.waitForFunction(() => Veldoria.handOver.faction === 0);
      continue;
    }
    for (const k of keys) {
      await settle(page);
      await page.keyboard.press(k);
    }
  }
  throw new Error('the Titans were never handed the game');
}

// The runner's replay of a hand-over as it was sent (its carry lines kept:
// its check covers them), in a folder holding the pictures alone.
function replayHandOver(text, work) {
  const dir = mkdtempSync(join(work, 'replay-'));
  for (const p of ['VELDOR1.OVL', 'VELDOR2.OVL', 'VELDOR3.OVL']) {
    copyFileSync(join(repo, 'assets', p), join(dir, p));
  }
  writeFileSync(join(dir, 'sent.txt'), text);
  const dump = execFileSync(
    headless,
    ['--dir', dir, '--script', join(dir, 'sent.txt'), '--screenshot', join(dir, 'shot.png')],
    {encoding: 'utf8'}
  );
  return {dump, pixels: readPng(readFileSync(join(dir, 'shot.png')))};
}

// The page's canvas is the runner's last picture of the hand-over, which
// stands at faction's turn.
async function opensAtItsTurn(page, text, faction, work) {
  await settle(page);
  const {dump, pixels} = replayHandOver(text, work);
  assert.match(dump, /^phase PlayerTurn$/m);
  assert.match(dump, new RegExp(`^CurrentFaction ${faction}$`, 'm'));
  assert.equal(differingPixels(await canvasPixels(page), pixels), 0);
}

const skip = missing && `no ${missing}`;

test('a game handed from the page to the window and back', {skip}, async () => {
  const work = mkdtempSync(join(tmpdir(), 'veldoria-window-link-'));
  try {
    const url = site.server.url + '?players=olympians,titans&handover';
    const first = await open(site.chromium.browser, url);
    const link = await playToTitans(first);
    assert.match(link, /^#game=[A-Za-z0-9_-]+$/);
    // The page's whole address, as a player pastes it into a file.
    const sent = join(work, 'from-the-page.txt');
    writeFileSync(sent, site.server.url + '/' + link + '\n');
    const back = join(work, 'back.txt');
    execFileSync(
      join(repo, 'tests/desktop/smoke.sh'),
      ['from_page', windowGame, headless, repo, resolve(repo, 'build/tools/mapgen/mapgen')],
      {env: {...process.env, VELDORIA_SENT: sent, VELDORIA_SENT_BACK: back}, stdio: 'inherit'}
    );
    const text = readFileSync(back, 'utf8');
    assert.match(text, /^#game=[A-Za-z0-9_-]+\n$/);
    // Its game goes on from the page's: the page's hand-over is where it begins.
    const handedOn = scriptOf(text);
    const pageScript = scriptOf(link);
    assert.ok(
      handedOn.startsWith(pageScript.slice(0, pageScript.lastIndexOf('\nnext ') + 1)),
      "the window went on from the page's game"
    );
    assert.match(handedOn, /\nnext olympians [0-9a-f]{16}\n$/);

    // Another profile opens the window's file.
    const second = await open(site.chromium.browser, site.server.url);
    const input = await second.$('#sent-file');
    await Promise.all([second.waitForNavigation(), input.uploadFile(back)]);
    await second.waitForFunction(
      () => window.Veldoria && Veldoria.page && Veldoria.page.frames > 0,
      {timeout: 30000}
    );
    await opensAtItsTurn(second, text, 1, work);
    assert.deepEqual(first.veldoriaErrors, []);
  } finally {
    rmSync(work, {recursive: true, force: true});
  }
});
