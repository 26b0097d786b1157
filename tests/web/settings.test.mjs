// The page's settings last: the palette, the scale, the volume, the sound
// and the keypad are kept in veldoria.conf of the game's directory in the
// browser's storage, written only when one changes.  The page address's
// options hold for that visit only, and a settings file with a bad line is
// reported, its defaults used, and never written over.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {
  servedPage,
  open,
  settle,
  canvasPixels,
  replay,
  recording,
  storedFile,
  playAlong,
} from './harness.mjs';

const site = servedPage();
const conf = 'veldoria.conf';

const setup = (page) => page.evaluate(() => Veldoria.page.setup);
const storedText = async (page) => String((await storedFile(page, conf)) || '');
// Wait until the stored settings file holds the line.
const stored = (page, line) =>
  page.waitForFunction(
    (name, l) => {
      const bytes = Veldoria.storage.read(name);
      return bytes && new TextDecoder().decode(bytes).split('\n').includes(l);
    },
    {timeout: 10000},
    conf,
    line
  );
const reopen = async (page, url) => {
  await page.goto(url);
  await page.waitForFunction(
    () => window.Veldoria && Veldoria.page && Veldoria.page.setup !== null
  );
  await settle(page);
};

test('changed settings are kept and come back after a reload', async () => {
  const page = await open(site.chromium.browser, site.server.url);
  await settle(page);
  // On to the map, where every faction's colour shows.
  await playAlong(page, {actions: [], done: (r) => r[6] && r[6].trim() === 'DEST/CITY: ?'});
  assert.equal(await storedFile(page, conf), null, 'nothing is written before a change');
  const ega = await canvasPixels(page);

  await page.select('#palette', 'accessible');
  await stored(page, 'palette = accessible');
  // The same screen in the accessible colours: every pixel of the runner's
  // screen with its colour number shown in the palette's colour.
  const {colours} = await setup(page);
  assert.equal(colours[1], '#0002E4');
  const rgb = (hex) => [1, 3, 5].map((i) => parseInt(hex.slice(i, i + 2), 16));
  const egaColours = [
    0x000000, 0x0000aa, 0x00aa00, 0x00aaaa, 0xaa0000, 0xaa00aa, 0xaa5500, 0xaaaaaa, 0x555555,
    0x5555ff, 0x55ff55, 0x55ffff, 0xff5555, 0xff55ff, 0xffff55, 0xffffff,
  ];
  const runner = replay(await recording(page)).pixels;
  const shown = await canvasPixels(page);
  let wrong = 0;
  for (let i = 0; i < runner.length; i += 3) {
    const n = egaColours.indexOf((runner[i] << 16) | (runner[i + 1] << 8) | runner[i + 2]);
    const want = rgb(colours[n]);
    if (shown[i] !== want[0] || shown[i + 1] !== want[1] || shown[i + 2] !== want[2]) wrong++;
  }
  assert.equal(wrong, 0);
  assert.notDeepEqual(shown, ega);

  await page.select('#scale', 'nearest');
  await stored(page, 'scale = nearest');
  await page.$eval('#volume', (v) => {
    v.value = '40';
    v.dispatchEvent(new Event('change'));
  });
  await stored(page, 'volume = 40');
  await page.click('#mute');
  await stored(page, 'mute = yes');
  await page.click('#keypad-toggle');
  await stored(page, 'keypad = on');

  await reopen(page, site.server.url);
  const back = await setup(page);
  assert.deepEqual(
    [back.palette, back.scale, back.volume, back.mute, back.keypad],
    ['accessible', 'nearest', 40, true, 'on']
  );
  assert.equal(await page.$eval('#palette', (s) => s.value), 'accessible');
  assert.equal(await page.$eval('#mute', (b) => b.textContent), 'Sound off');
  assert.equal(await page.evaluate(() => Veldoria.page.place.mode), 2);
  assert.equal(await page.$eval('#keypad', (k) => k.hidden), false);
  assert.equal(await page.evaluate(() => Veldoria.audio.volume()), 40);

  // The address's options hold for this visit; a change made in it is kept
  // alone, without them.
  await reopen(page, site.server.url + '?palette=ega&volume=70');
  const visit = await setup(page);
  assert.deepEqual([visit.palette, visit.volume, visit.scale], ['ega', 70, 'nearest']);
  await page.select('#scale', 'sharp');
  await stored(page, 'scale = sharp');
  const text = await storedText(page);
  assert.match(text, /^palette = accessible$/m);
  assert.match(text, /^volume = 40$/m);
  assert.deepEqual(page.veldoriaErrors, []);
});

test('a settings file with a bad line is reported once and kept as a comment', async () => {
  const page = await open(site.chromium.browser, site.server.url);
  const mine = '# my settings\nvolume = loud\npalette = accessible\n';
  await page.evaluate(
    (name, text) =>
      new Promise((done) => {
        Veldoria.storage.replace(name, new TextEncoder().encode(text), done);
      }),
    conf,
    mine
  );
  const complaints = [];
  page.on('console', (m) => {
    if (/veldoria\.conf/.test(m.text())) complaints.push(m.text());
  });
  await reopen(page, site.server.url);
  const s = await setup(page);
  assert.deepEqual([s.volume, s.palette], [100, 'accessible']);
  assert.equal(complaints.length, 1, complaints.join('\n'));
  assert.match(complaints[0], /line 2: volume 'loud' is not a whole number from 0 to 100/);

  // The next change writes the file whole: the good settings, and the
  // player's comment and bad line kept as comments.
  await page.select('#scale', 'integer');
  await page.waitForFunction(() => Veldoria.page.setup.scale === 'integer');
  await page.evaluate(() => Veldoria.page.wakeGame());
  await stored(page, 'scale = integer');
  const text = await storedText(page);
  assert.match(text, /^palette = accessible$/m);
  assert.match(text, /^# my settings$/m);
  assert.match(text, /^# volume = loud$/m);
  assert.doesNotMatch(text, /^volume = loud$/m);
  assert.equal(complaints.length, 1, 'told once: ' + complaints.join('\n'));
  // A value the file would refuse is refused by the page as well.
  assert.equal(await page.evaluate(() => Veldoria.page.change('volume', '101')), false);
  assert.equal(await page.evaluate(() => Veldoria.page.change('fullscreen', 'yes')), false);
  assert.equal((await setup(page)).volume, 100);
});
