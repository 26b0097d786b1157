// The web page's benchmarks, measured side by side in one run and printed
// as the table of bench/README.md:
//   - the whole page gzipped (build-web/web), file by file;
//   - the first frame after navigation on 127.0.0.1 (median of 7 fresh loads);
//   - the CPU chromium uses while the game waits for a key (20 seconds at the
//     level question, 30 seconds after it came, every chromium process
//     counted), beside the same browser with an empty page, in five rounds
//     of each in turn;
//   - a computer-only game in the browser (bench/web/computer_game.cpp) beside
//     the same games natively (BM_IslandComputerGame of build-release's
//     veldoria_bench).
// Run from the repository root after scripts/web.sh --build-only,
// cmake --build build-web --target veldoria-web-bench, and a Release build
// of the benchmarks in build-release:  node bench/web/bench.mjs
import {execFileSync} from 'node:child_process';
import {readdirSync, readFileSync} from 'node:fs';
import {join} from 'node:path';
import {gzipSync} from 'node:zlib';
import {startServer, launch, open, settle, builtPage, repo} from '../../tests/web/harness.mjs';

const rows = [];
const row = (what, figure, target) => rows.push(`| ${what} | ${figure} | ${target} |`);

// Size.
let total = 0;
const parts = [];
for (const name of readdirSync(builtPage).sort()) {
  const size = gzipSync(readFileSync(join(builtPage, name)), {level: 9}).length;
  total += size;
  parts.push(`${name} ${(size / 1024).toFixed(1)}`);
}
row(
  'whole page, gzipped',
  `${(total / 1024).toFixed(1)} KB (${parts.join(', ')})`,
  'at most 250 KB'
);

const server = await startServer();
const chromium = await launch();
try {
  // First frame.
  const times = [];
  for (let i = 0; i < 7; i++) {
    const page = await open(chromium.browser, server.url);
    times.push(await page.evaluate(() => Veldoria.page.firstFrameMs));
    await page.browserContext().close();
  }
  times.sort((a, b) => a - b);
  row(
    'first frame after navigation',
    `${times[3].toFixed(0)} ms (median; ${times[0].toFixed(0)} to ` + `${times[6].toFixed(0)})`,
    'at most 300 ms'
  );

  // Idle CPU while the game waits for a key, beside the same browser with
  // an empty page (what chromium itself costs at rest).
  const root = chromium.browser.process().pid;
  const cpu = () => {
    const parent = new Map(),
      used = new Map();
    for (const pid of readdirSync('/proc').filter((p) => /^\d+$/.test(p))) {
      try {
        const f = readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1].split(' ');
        parent.set(Number(pid), Number(f[1]));
        used.set(Number(pid), Number(f[11]) + Number(f[12]));
      } catch {}
    }
    const mine = new Map();
    for (const [pid, ticks] of used) {
      for (let p = pid; p > 1; p = parent.get(p) || 0) {
        if (p === root) {
          mine.set(pid, ticks);
          break;
        }
      }
    }
    return mine;
  };
  // Seconds of CPU between two looks, over the processes alive at both (at
  // 100 clock ticks a second).
  const spent = (a, b) => {
    let sum = 0;
    for (const [pid, ticks] of b) if (a.has(pid)) sum += ticks - a.get(pid);
    return sum / 100;
  };
  // Rounds of an empty page and of the waiting game in turn, so that both
  // see the machine alike; each measure is the median of its rounds.
  const seconds = 20,
    rounds = 5;
  const share = async () => {
    const before = cpu(),
      start = Date.now();
    await new Promise((r) => setTimeout(r, seconds * 1000));
    return (spent(before, cpu()) / ((Date.now() - start) / 1000)) * 100;
  };
  const median = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)];
  const empty = [],
    waiting = [],
    own = [];
  for (let round = 0; round < rounds; round++) {
    const blank = await chromium.browser.newPage();
    await blank.goto('about:blank');
    await new Promise((r) => setTimeout(r, 2000));
    empty.push(await share());
    await blank.close();
    const page = await open(chromium.browser, server.url);
    await settle(page);
    // Let the engine finish its own start-up work first: optimising the
    // WebAssembly's hot functions and the first collections run on its
    // background threads for up to half a minute after the start here.
    await new Promise((r) => setTimeout(r, 30000));
    const renderer = (await page.metrics()).TaskDuration;
    waiting.push(await share());
    own.push((((await page.metrics()).TaskDuration - renderer) / seconds) * 100);
    await page.browserContext().close();
  }
  const [w, e] = [median(waiting), median(empty)];
  row(
    'CPU while the game waits for a key',
    `${w.toFixed(2)} % of a core, all chromium ` +
      `processes, beside ${e.toFixed(2)} % with an empty page: ${(w - e).toFixed(2)} points ` +
      `(medians of ${rounds} rounds of ${seconds} s each, in turn: ` +
      `${waiting.map((x) => x.toFixed(2)).join(', ')} against ` +
      `${empty.map((x) => x.toFixed(2)).join(', ')}); the page's own main thread ` +
      `${median(own).toFixed(3)} %`,
    'within 0.2 points of an empty page'
  );

  // Computer-only game, browser beside native.
  const bench = await startServer(join(repo, 'build-web/bench'));
  const benchPage = await chromium.browser.newPage();
  await benchPage.goto(bench.url);
  await benchPage.waitForFunction(() => /a game/.test(document.getElementById('out').textContent), {
    timeout: 120000,
  });
  const text = await benchPage.$eval('#out', (o) => o.textContent.trim());
  bench.stop();
  const web = Number(text.match(/([\d.]+) ms a game/)[1]);
  const json = JSON.parse(
    execFileSync(
      join(repo, 'build-release/bench/veldoria_bench'),
      ['--benchmark_filter=BM_IslandComputerGame$', '--benchmark_format=json'],
      {encoding: 'utf8', stdio: ['ignore', 'pipe', 'ignore']}
    )
  );
  const native = json.benchmarks[0].real_time;
  row(
    'computer-only game (16 island deals)',
    `${web.toFixed(2)} ms in chromium, ` +
      `${native.toFixed(2)} ms native: ${(web / native).toFixed(2)} x`,
    'at most 2 x native'
  );
} finally {
  await chromium.close();
  server.stop();
}
console.log('| measure | figure | target |\n|---|---|---|\n' + rows.join('\n'));
