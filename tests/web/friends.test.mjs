// Several people at one phone: ?players= names the factions people play
// for one visit (a list the game refuses is said, and the game is for one
// player), and Files > New game with friends asks for them in a small
// dialog, worked by taps with fingertip-sized targets, then starts that
// game.  The recording names its players in its head only when several
// play.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {servedPage, open, settle, recording} from './harness.mjs';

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

// The directives of a recording's head: its lines before the first key.
const headOf = (script) => {
  const lines = script.split('\n');
  const first = lines.findIndex((l) => / key /.test(l));
  return lines.slice(0, first < 0 ? lines.length : first).filter((l) => !/^(#|$)/.test(l));
};

// Tap the middle of the element the selector names.
async function tap(page, selector) {
  const box = await (await page.waitForSelector(selector, {visible: true})).boundingBox();
  await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
}

test('the address names the players for one visit, and a bad list is said and refused', async () => {
  const page = await onPhone(site.server.url + '?players=titans,olympians');
  const head = headOf(await recording(page));
  assert.match(head[0], /^clock /);
  assert.deepEqual(head.slice(1), ['players olympians,titans']);

  for (const bad of ['titans', 'olympians,zeus', 'olympians,olympians', '']) {
    const refused = await onPhone(site.server.url + '?players=' + bad);
    await refused.waitForFunction(() => /players are refused/.test(Veldoria.message.text()));
    const said = await refused.evaluate(() => Veldoria.message.text());
    for (const faction of ['olympians', 'calydonians', 'argonauts', 'titans'])
      assert.ok(said.includes(faction), said);
    // The game is the one-player game, its recording as ever.
    assert.deepEqual(headOf(await recording(refused)).slice(1), [], bad);
    assert.deepEqual(refused.veldoriaErrors, []);
  }
  // A one-player visit: no players line.
  const alone = await onPhone(site.server.url + '?players=olympians');
  assert.deepEqual(headOf(await recording(alone)).slice(1), []);
});

test('New game with friends asks by taps which factions people play and starts that game', async () => {
  const page = await onPhone(site.server.url + '?palette=accessible');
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
  assert.equal(controls.length, 6, JSON.stringify(controls));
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
  await Promise.all([page.waitForNavigation(), tap(page, '#friends-start')]);
  await page.waitForFunction(() => window.Veldoria && Veldoria.page && Veldoria.page.frames > 0);
  await settle(page);
  const url = new URL(page.url());
  assert.equal(url.searchParams.get('players'), 'olympians,titans');
  assert.equal(url.searchParams.get('palette'), 'accessible', 'the other options stay');
  assert.deepEqual(headOf(await recording(page)).slice(1), ['players olympians,titans']);
  assert.deepEqual(page.veldoriaErrors, []);
});
