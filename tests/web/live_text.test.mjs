// The live text under the picture: the game's prompt and dialog rows, in
// words the page can enlarge and a screen reader can read, the same as the
// headless runner reads back from the screen.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {servedPage, open, settle, replay, recording, rows} from './harness.mjs';

const site = servedPage();

// The runner's message area rows as the player says them: no blank rows,
// one blank between words.
const spoken = (dump) => Object.values(rows(dump)).map((r) => r.trim().replace(/ +/g, ' '))
                                                .filter((r) => r);
const liveText = (page) => page.$$eval('#screen-text span', (s) => s.map((x) => x.textContent));

test('at the level question the live text holds its words, and it follows the game',
     async () => {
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
  assert.deepEqual(level, ['LEVEL OF DIFFICULTY', '1,2,3,4,5,6,7,?', '1=EASY 4=AVERAGE',
                           '7=HARD ?=RANDOM']);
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
