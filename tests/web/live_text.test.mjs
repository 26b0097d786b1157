// The live text under the picture: the game's prompt and dialog rows, in
// words the page can enlarge and a screen reader can read, the same as the
// headless runner reads back from the screen.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {join} from 'node:path';
import {servedPage, open, settle, replay, recording, rows, playAlong, repo} from './harness.mjs';

const site = servedPage();

// The runner's message area rows as the player says them: no blank rows,
// one blank between words.
const spoken = (dump) =>
  Object.values(rows(dump))
    .map((r) => r.trim().replace(/ +/g, ' '))
    .filter((r) => r);
const liveText = (page) => page.$$eval('#screen-text span', (s) => s.map((x) => x.textContent));

test('at the level question the live text holds its words, and it follows the game', async () => {
  const page = await open(site.chromium.browser, site.server.url);
  await settle(page);
  const box = await page.$eval('#screen-text', (t) => ({
    live: t.getAttribute('aria-live'),
    fontSize: parseFloat(getComputedStyle(t).fontSize),
    top: t.getBoundingClientRect().top,
    pictureBottom: document.getElementById('stage').getBoundingClientRect().bottom,
  }));
  assert.equal(box.live, 'polite');
  assert.ok(box.fontSize >= 16, `${box.fontSize} px`);
  assert.ok(box.top >= box.pictureBottom, 'under the picture');

  const level = await liveText(page);
  assert.deepEqual(level, [
    'LEVEL OF DIFFICULTY',
    '1,2,3,4,5,6,7,?',
    '1=EASY 4=AVERAGE',
    '7=HARD ?=RANDOM',
  ]);
  assert.deepEqual(level, spoken(replay(await recording(page)).dump));
  const tree = await page.accessibility.snapshot({root: await page.$('#screen-text')});
  assert.match(JSON.stringify(tree), /LEVEL OF DIFFICULTY/);

  // The next questions, and the live text keeps its height as they change.
  const height = await page.$eval('#screen-text', (t) => t.offsetHeight);
  for (const key of ['Digit7', 'Digit3']) {
    await page.keyboard.press(key);
    await settle(page);
    assert.deepEqual(await liveText(page), spoken(replay(await recording(page)).dump), key);
    assert.equal(await page.$eval('#screen-text', (t) => t.offsetHeight), height, key);
  }
  assert.deepEqual(await liveText(page), ['PRESS ANY KEY', 'TO DECIDE WHO', 'PLAYS FIRST.']);
});

test("at the game's end the live text holds the winner's banner and the scoreboard", async () => {
  // The won game saved before its last turn: one city of the Titans is left.
  const won = readFileSync(join(repo, 'tests/replay/golden/won-level1.script'), 'utf8');
  const lastTurn = won.indexOf('at 611460 key A');
  const save = replay(won.slice(0, lastTurn) + 'at 611460 key Q\nat 611461 key 3\n').save;
  assert.ok(save, 'the game was saved');

  const page = await open(site.chromium.browser, site.server.url);
  const err = await page.evaluate(
    (bytes) =>
      new Promise((done) => {
        Veldoria.storage.replace('VELDORIA.SAV', new Uint8Array(bytes), (e) => done(e && e.name));
      }),
    Array.from(save)
  );
  assert.equal(err, null);
  const titans = (dump) => /^city 42 colour 4 /m.test(dump);
  await playAlong(page, {
    actions: [],
    files: {'VELDORIA.SAV': save},
    answer: (r, dump) => {
      if (r[4] === 'LEVEL OF DIFFICULTY' || r[4] === ' THERE IS A SAVED') return ['l'];
      if (r[6] && r[6].trim() === 'DEST/CITY: ?') return ['4', '1', 'Enter'];
      if (r[6] && r[6].includes('AGAIN ? Y/N')) return ['y'];
      if (r[5] && r[5].trim() === 'ACTION ?:') {
        return titans(dump) ? ['a', '4', '2', 'Enter', '4', '1', 'Enter'] : ['p'];
      }
      // All but the one that stays.
      if (r[6] && r[6].trim() === 'MOVE/MANY ?:') {
        return [...String(Number(r[8].match(/(\d+) ARMIES/)[1]) - 1), 'Enter'];
      }
      return null;
    },
    done: (r, left, dump) => /^phase RecordResult$/m.test(dump),
  });
  const said = await liveText(page);
  for (const words of [
    'THE',
    'OLYMPIANS',
    'HAVE WON!',
    'VELDORIA SCOREBOARD',
    'LEVEL WON LOST PERCENTAGE',
    '1 1 0 100 %',
    '? 0 0 0 %',
    'NEW GAME QUIT GAME',
  ]) {
    assert.ok(said.includes(words), `${words} in ${JSON.stringify(said)}`);
  }
  assert.deepEqual(page.veldoriaErrors, []);
  await page.browserContext().close();
});
