// Several people at one phone: ?players= names the factions people play
// for one visit (a list the game refuses is said, and the game is for one
// player), and Files > New game with friends asks for them in a small
// dialog, worked by taps with fingertip-sized targets, then starts that
// game.  The recording names its players in its head only when several
// play.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {readFileSync, writeFileSync} from 'node:fs';
import {deflateRawSync} from 'node:zlib';
import {join} from 'node:path';
import {
  servedPage,
  open,
  settle,
  recording,
  replay,
  rows,
  cityPoints,
  pagePoint,
  canvasPixels,
  differingPixels,
  repo,
} from './harness.mjs';

const site = servedPage();
const phone = {width: 360, height: 640, hasTouch: true, isMobile: true};

// The page on a phone at url, once its game has drawn its first frame.
async function onPhone(url) {
  const page = await open(site.chromium.browser, url);
  await page.setViewport(phone);
  await page.reload();
  await page.waitForFunction(() => window.Veldoria && Veldoria.page && Veldoria.page.frames > 0);
  await settle(page);
  return page;
}

// The players lines of a recording's head (its lines before the first key).
const playersOf = (script) => {
  const lines = script.split('\n');
  const first = lines.findIndex((l) => / key /.test(l));
  return lines.slice(0, first < 0 ? lines.length : first).filter((l) => /^players /.test(l));
};

// Tap the middle of the element the selector names.
async function tap(page, selector) {
  const box = await (await page.waitForSelector(selector, {visible: true})).boundingBox();
  await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
}

test('the address names the players for one visit, and a bad list is said and refused', async () => {
  const page = await onPhone(site.server.url + '?players=titans,olympians');
  assert.deepEqual(playersOf(await recording(page)), ['players olympians,titans']);

  for (const bad of ['titans', 'olympians,zeus', 'olympians,olympians', '']) {
    const refused = await onPhone(site.server.url + '?players=' + bad);
    await refused.waitForFunction(() => /players are refused/.test(Veldoria.message.text()));
    const said = await refused.evaluate(() => Veldoria.message.text());
    for (const faction of ['olympians', 'calydonians', 'argonauts', 'titans'])
      assert.ok(said.includes(faction), said);
    // The game is the one-player game, its recording as ever.
    assert.deepEqual(playersOf(await recording(refused)), [], bad);
    assert.deepEqual(refused.veldoriaErrors, []);
  }
  // A one-player visit: no players line.
  const alone = await onPhone(site.server.url + '?players=olympians');
  assert.deepEqual(playersOf(await recording(alone)), []);
});

// Play the game of the Olympians and the Titans by taps until each person
// has begun a fourth turn: the keypad's keys, the cities on the map, and the
// picture for any key.  Each tap is decided from the headless runner's
// replay of the page's own recording, which names its players.  Whose turn
// it is is in the live text at every turn of a person.  Returns what was
// seen: {turns: {faction: count}, handovers, liveText}.
async function playTwoByTaps(page) {
  const cities = cityPoints();
  const colourOf = {1: 1, 4: 2};
  const names = {1: 'Olympians', 4: 'Titans'};
  // Each tap, once the game has taken the keys it gives: they go straight
  // into the game's buffer, so only the recording tells that they arrived.
  const taken = async (tap) => {
    const before = await recording(page);
    await tap();
    await page.waitForFunction((b) => Veldoria.page.recording !== b, {timeout: 30000}, before);
  };
  const keypad = (key) => taken(() => page.tap(`#keypad button[data-key="${key}"]`));
  const picture = async (x, y) => {
    const at = await pagePoint(page, x, y);
    await taken(() => page.touchscreen.tap(...at));
  };
  const seen = {turns: {1: new Set(), 4: new Set()}, handovers: 0, liveText: []};
  for (let step = 0; step < 300; step++) {
    await settle(page);
    const {dump, pixels} = replay(await recording(page));
    assert.equal(differingPixels(await canvasPixels(page), pixels), 0, 'the page is the runner');
    const r = rows(dump);
    const t = (n) => (r[n] || '').trim();
    const faction = Number(dump.match(/^CurrentFaction (\d+)$/m)[1]);
    const phase = dump.match(/^phase (\w+)$/m)[1];
    if (phase === 'TurnStart' || phase === 'PlayerTurn') {
      const said = await page.$eval('#screen-text', (e) => e.textContent);
      assert.ok(said.startsWith(`${names[faction]}' turn`), said);
      seen.liveText.push(said);
    }
    if (seen.turns[1].size >= 4 && seen.turns[4].size >= 4) return seen;
    if (t(4) === 'LEVEL OF DIFFICULTY') await keypad('4');
    else if (t(4) === 'STARTING NUMBER OF') await keypad('3');
    else if (phase === 'TurnStart' && t(7) === 'PRESS ANY KEY') {
      assert.equal(t(5), names[faction].toUpperCase(), 'the hand-over names the faction');
      seen.handovers++;
      if (faction === 4 && process.env.VELDORIA_SHOTS)
        writeFileSync(
          join(process.env.VELDORIA_SHOTS, 'phone-handover.png'),
          await page.screenshot()
        );
      await picture(12, 12);
    } else if (t(5) === 'PRESS ANY KEY') await picture(12, 12);
    else if (t(6) === 'DEST/CITY: ?') {
      // A turn of a person counts when its placement begins.
      seen.turns[faction].add(dump.match(/^TurnCounter (\d+)$/m)[1]);
      const city = dump.match(new RegExp(`^city (\\d+) colour ${colourOf[faction]} `, 'm'))[1];
      const [x, y] = cities[city];
      await picture(x + 4, y + 4);
    } else if (t(8) === 'NUM./ARMIES: ?') {
      for (const digit of r[4].match(/ARMIES = +(\d+)/)[1]) await keypad(digit);
      await keypad('Enter');
    } else if (t(5) === 'ACTION ?:') await keypad('P');
    else throw new Error('an unforeseen question:\n' + dump);
  }
  throw new Error('three rounds were not played');
}

test('New game with friends asks by taps which factions people play and starts that game', async () => {
  const page = await onPhone(site.server.url + '?keypad=on');
  await tap(page, '#files-menu summary');
  await tap(page, '#new-friends');
  await page.waitForFunction(() => document.getElementById('friends').open);
  // Every control of the dialog is a fingertip each way and on the screen;
  // the Olympians are ticked and cannot be untaken.
  const controls = await page.$$eval('#friends input, #friends button', (all) =>
    all.map((e) => ({
      name: e.value || e.id,
      disabled: e.disabled,
      checked: e.checked,
      ...e.getBoundingClientRect().toJSON(),
    }))
  );
  // Four factions, the box for a game sent on from device to device, and
  // the two buttons.
  assert.equal(controls.length, 7, JSON.stringify(controls));
  for (const c of controls) {
    assert.ok(c.width >= 44 && c.height >= 44, `${c.name} ${c.width}x${c.height}`);
    assert.ok(c.left >= 0 && c.top >= 0 && c.right <= phone.width && c.bottom <= phone.height);
  }
  assert.deepEqual(
    controls.filter((c) => c.disabled).map((c) => [c.name, c.checked]),
    [['olympians', true]]
  );
  // Cancel changes nothing; the dialog comes again with nothing ticked.
  await tap(page, '#friends input[value=argonauts]');
  await tap(page, '#friends-cancel');
  assert.equal(await page.$eval('#friends', (d) => d.open), false);
  await tap(page, '#files-menu summary');
  await tap(page, '#new-friends');
  assert.equal(await page.$eval('#friends input[value=argonauts]', (b) => b.checked), false);

  await tap(page, '#friends input[value=titans]');
  if (process.env.VELDORIA_SHOTS)
    writeFileSync(join(process.env.VELDORIA_SHOTS, 'phone-dialog.png'), await page.screenshot());
  await Promise.all([page.waitForNavigation(), tap(page, '#friends-start')]);
  await page.waitForFunction(() => window.Veldoria && Veldoria.page && Veldoria.page.frames > 0);
  await settle(page);
  const url = new URL(page.url());
  assert.equal(url.searchParams.get('players'), 'olympians,titans');
  assert.equal(url.searchParams.get('keypad'), 'on', 'the other options stay');
  assert.deepEqual(playersOf(await recording(page)), ['players olympians,titans']);

  // Three rounds of the two people, by taps.
  const seen = await playTwoByTaps(page);
  assert.ok(seen.handovers >= 7, `${seen.handovers} hand-overs`);
  assert.deepEqual(page.veldoriaErrors, []);
});

test('the dialog works by keyboard alone, and no key typed in it reaches the game', async () => {
  const page = await open(site.chromium.browser, site.server.url);
  await settle(page);
  const before = await recording(page);
  await page.focus('#files-menu summary');
  await page.keyboard.press('Enter');
  await page.focus('#new-friends');
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => document.getElementById('friends').open);
  // The first box the player may change has the focus; Space ticks it, Tab
  // goes on to the next.  Digits and letters typed here are no game keys.
  const focused = () =>
    page.evaluate(() => document.activeElement.value || document.activeElement.id);
  assert.equal(await focused(), 'calydonians');
  await page.keyboard.press('Space');
  await page.keyboard.press('Tab');
  assert.equal(await focused(), 'argonauts');
  await page.keyboard.type('47p');
  assert.deepEqual(await page.evaluate(() => Veldoria.friends.list()), 'olympians,calydonians');
  // Esc closes it; the game took no key.
  await page.keyboard.press('Escape');
  assert.equal(await page.$eval('#friends', (d) => d.open), false);
  await settle(page);
  assert.equal(await recording(page), before);
  // Chosen again: Enter on Start starts the game of those named.
  await page.focus('#files-menu summary');
  await page.keyboard.press('Enter');
  await page.focus('#new-friends');
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => document.getElementById('friends').open);
  await page.focus('#friends input[value=titans]');
  await page.keyboard.press('Space');
  await page.focus('#friends-start');
  await Promise.all([page.waitForNavigation(), page.keyboard.press('Enter')]);
  assert.equal(new URL(page.url()).searchParams.get('players'), 'olympians,titans');
  assert.deepEqual(page.veldoriaErrors, []);
});

// A recording of several people, watched from a link, is played by the
// players its head names, to the runner's last picture; one whose players
// line the game refuses is refused.
test('a watched recording of several people plays as it was played, and a bad players line is refused', async () => {
  const script = readFileSync(join(repo, 'tests/replay/golden/several-titans-won.script'), 'utf8');
  const link = (text) =>
    `${site.server.url}index.html#replay=${deflateRawSync(Buffer.from(text)).toString('base64url')}&pace=instant`;
  const page = await open(site.chromium.browser, link(script));
  await page.waitForFunction(() => Veldoria.watch.finished !== null, {timeout: 120000});
  assert.equal(await page.evaluate(() => Veldoria.watch.finished), 0);
  assert.equal(differingPixels(await canvasPixels(page), replay(script).pixels), 0);

  const bad = script.replace('players olympians,titans', 'players titans');
  const refused = await open(site.chromium.browser, link(bad));
  await refused.waitForFunction(() => /cannot be watched/.test(Veldoria.message.text()), {
    timeout: 60000,
  });
  assert.match(await refused.evaluate(() => Veldoria.message.text()), /damaged/);
});
