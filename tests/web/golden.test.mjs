// The golden games replayed on the WebAssembly build of the headless
// runner, under Node: the dumps are those the native runner recorded, line
// for line, so the web build computes the same game, and its screenshot of
// the last screen has the native runner's pixels.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {execFileSync, spawnSync} from 'node:child_process';
import {mkdtempSync, copyFileSync, readFileSync, readdirSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join, resolve} from 'node:path';
import {repo, replay} from './harness.mjs';
import {readPng} from './png.mjs';

const runner = resolve(
  repo,
  process.env.VELDORIA_WEB_RUNNER || 'build-web/programs/headless/veldoria-headless.js'
);
const golden = join(repo, 'tests/replay/golden');
const games = readdirSync(golden)
  .filter((f) => f.endsWith('.script'))
  .map((f) => f.slice(0, -7));

test('the golden games are there', () => assert.ok(games.includes('won-level1')));

for (const game of games) {
  test(`golden game ${game} replays to the same dump and screen in WebAssembly`, () => {
    const dir = mkdtempSync(join(tmpdir(), 'veldoria-golden-'));
    try {
      for (const p of ['VELDOR1.OVL', 'VELDOR2.OVL', 'VELDOR3.OVL']) {
        copyFileSync(join(repo, 'assets', p), join(dir, p));
      }
      execFileSync(process.execPath, [
        '--no-experimental-fetch',
        runner,
        '--dir',
        dir,
        '--script',
        join(golden, game + '.script'),
        '--dump',
        join(dir, 'dump'),
        '--screenshot',
        join(dir, 'shot.png'),
      ]);
      assert.equal(
        readFileSync(join(dir, 'dump'), 'utf8'),
        readFileSync(join(golden, game + '.dump'), 'utf8')
      );
      const native = replay(readFileSync(join(golden, game + '.script'), 'utf8'));
      assert.ok(readPng(readFileSync(join(dir, 'shot.png'))).equals(native.pixels));
    } finally {
      rmSync(dir, {recursive: true, force: true});
    }
  });
}

// A computer-only game watched fast that never ends: the runner stops it
// after its bound of looks at the keyboard with the clock standing still,
// writes the dump and exits with status 3, as the native runner does.
test('a fast watch that never ends is stopped with a dump in WebAssembly', () => {
  const dir = mkdtempSync(join(tmpdir(), 'veldoria-endless-'));
  try {
    for (const p of ['VELDOR1.OVL', 'VELDOR2.OVL', 'VELDOR3.OVL']) {
      copyFileSync(join(repo, 'assets', p), join(dir, p));
    }
    const run = spawnSync(
      process.execPath,
      [
        '--no-experimental-fetch',
        runner,
        '--dir',
        dir,
        '--script',
        join(repo, 'tests/game/data/endless-watch.script'),
        '--dump',
        join(dir, 'dump'),
      ],
      {encoding: 'utf8', timeout: 60000}
    );
    assert.equal(run.status, 3, run.stderr);
    assert.match(run.stderr, /with the clock standing still/);
    const dump = readFileSync(join(dir, 'dump'), 'utf8');
    assert.match(dump, /^phase NextTurn$/m);
    assert.match(dump, /^FastMode 1$/m);
  } finally {
    rmSync(dir, {recursive: true, force: true});
  }
});
