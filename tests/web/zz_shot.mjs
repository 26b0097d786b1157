// Local screenshots (not committed).
import {startServer, launch, settle} from './harness.mjs';
import {KnownDevices} from 'puppeteer-core';
const server = await startServer();
const chromium = await launch();
const what = process.argv[2] || 'notice';
for (const name of (process.argv[3] || 'iPhone SE').split(',')) {
  const ctx = await chromium.browser.createBrowserContext();
  const page = await ctx.newPage();
  if (KnownDevices[name]) await page.emulate(KnownDevices[name]);
  else { const [w, h] = name.split('x').map(Number); await page.setViewport({width: w, height: h}); }
  await page.goto(server.url + (process.argv[4] || ''));
  await page.waitForFunction(() => window.Veldoria && Veldoria.page && Veldoria.page.frames > 0);
  await settle(page);
  if (what === 'notice') await page.evaluate(() => Veldoria.message('The saved game could not be stored: the browser\'s storage for this page is full. What was stored before is kept.', {lasting: true}));
  if (what === 'files') await page.$eval('#files-menu', (m) => { m.open = true; });
  await new Promise((r) => setTimeout(r, 600));
  await page.screenshot({path: `/tmp/polish/shots/${what}-${name.replace(/ /g, '_')}.png`});
  await ctx.close();
}
await chromium.close();
server.stop();
