// The page starts like the desktop game: the title, then the level
// question, each exactly the headless runner's screen at that moment.
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {
  servedPage,
  open,
  settle,
  canvasPixels,
  replay,
  differingPixels,
  recording,
} from './harness.mjs';

const site = servedPage();

test('the title and then the level question appear', async () => {
  const page = await open(site.chromium.browser, site.server.url);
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

test('a plain message says when WebAssembly or storage is missing', async () => {
  const cases = [
    {
      without: () => {
        delete window.WebAssembly;
      },
      says: /cannot run WebAssembly/,
    },
    {
      without: () => {
        Object.defineProperty(window, 'indexedDB', {value: undefined});
      },
      says: /keeps no storage/,
    },
  ];
  for (const {without, says} of cases) {
    const context = await site.chromium.browser.createBrowserContext();
    const page = await context.newPage();
    await page.evaluateOnNewDocument(without);
    await page.goto(site.server.url);
    await page.waitForFunction(() => window.Veldoria && Veldoria.message.text() !== '');
    assert.match(await page.evaluate(() => Veldoria.message.text()), says);
    await context.close();
  }
});

test(
  'keys: the layout gives the character, the physical key the scan code, and only the ' +
    "game's keys are kept from the browser",
  async () => {
    const page = await open(site.chromium.browser, site.server.url);
    await settle(page);
    const cases = [
      // [event, the key the game gets as [character, scan code], or null]
      [{key: 'a', code: 'KeyA'}, [97, 30]],
      [{key: 'a', code: 'KeyQ'}, [97, 16]], // a French layout's A
      [{key: '?', code: 'Slash', shiftKey: true}, [63, 53]],
      [{key: '#', code: 'Digit3', shiftKey: true}, [35, 4]],
      [{key: 'Enter', code: 'Enter'}, [13, 28]],
      [{key: 'ArrowUp', code: 'ArrowUp'}, [224, 72]],
      [{key: 'r', code: 'KeyR', ctrlKey: true}, null],
      [{key: 'F5', code: 'F5'}, null],
      [{key: 'Tab', code: 'Tab'}, null],
    ];
    for (const [init, expected] of cases) {
      const got = await page.evaluate((init) => {
        const pushed = [];
        const push = Veldoria.keys.push;
        Veldoria.keys.push = (ch, scan) => pushed.push([ch, scan]);
        const event = new KeyboardEvent('keydown', {...init, bubbles: true, cancelable: true});
        document.dispatchEvent(event);
        Veldoria.keys.push = push;
        return {pushed, prevented: event.defaultPrevented};
      }, init);
      assert.deepEqual(
        got,
        {pushed: expected ? [expected] : [], prevented: expected !== null},
        JSON.stringify(init)
      );
    }
  }
);
