// The page's chronicle: Files > Download chronicle gives the record of the
// game so far, the same CSV the headless runner writes for the page's own
// recording.
import {test, before, after} from 'node:test';
import assert from 'node:assert/strict';
import {mkdtempSync, readFileSync, existsSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {servedPage, open, playAlong, recording, replay} from './harness.mjs';

const site = servedPage();
let work;
before(() => {
  work = mkdtempSync(join(tmpdir(), 'veldoria-chronicle-'));
});
after(() => {
  rmSync(work, {recursive: true, force: true});
});

test('Download chronicle gives the record the runner writes for the page\'s recording', async () => {
  const page = await open(site.chromium.browser, site.server.url, work);
  // Two turns of the player passed, then the game waits at the prompt.
  await playAlong(page, {actions: ['P', 'P', 'Q'], done: (r, left) => left === 1});
  const file = join(work, 'veldoria-chronicle.csv');
  await page.click('#files-menu summary');
  await page.click('#get-chronicle');
  for (let i = 0; i < 100 && !existsSync(file); i++) await new Promise((r) => setTimeout(r, 50));
  const csv = readFileSync(file, 'utf8');
  const lines = csv.split('\r\n');
  assert.match(lines[0], /^turn,faction,cities_olympians,armies_olympians,regions_olympians,/);
  // The two turns of the player and those of the computer factions between.
  assert.ok(lines.filter((l) => /^\d+,olympians,/.test(l)).length >= 2, csv);
  const chronicle = join(work, 'runner.csv');
  replay(await recording(page), ['--chronicle', chronicle]);
  assert.equal(csv, readFileSync(chronicle, 'utf8'));
  await page.close();
});
