// The page starts like the desktop game: the title, then the level
// question, each exactly the headless runner's screen at that moment.
import {test, before, after} from 'node:test';
import assert from 'node:assert/strict';
import {startServer, launch, open, settle, canvasPixels, replay, differingPixels,
        recording} from './harness.mjs';

let server, chromium;
before(async () => {
  server = await startServer();
  chromium = await launch();
});
after(async () => {
  await chromium?.close();
  server?.stop();
});

test('the title and then the level question appear', async () => {
  const page = await open(chromium.browser, server.url);
  const title = await canvasPixels(page);
  const start = await recording(page);
  assert.match(start, /^clock \d\d:\d\d:\d\d\.\d\d$/m);
  assert.equal(differingPixels(title, replay(start, ['--max-ticks', '1']).pixels), 0);

  await settle(page);
  const question = await canvasPixels(page);
  const runner = replay(await recording(page));
  assert.match(runner.dump, /^row 4 LEVEL OF DIFFICULTY$/m);
  assert.equal(differingPixels(question, runner.pixels), 0);
  assert.notEqual(differingPixels(title, question), 0);
  assert.deepEqual(page.veldoriaErrors, []);
});
