// Prints the time from navigation start to the page being interactive (hydration finished) in
// Chromium, over repeated loads of the start page. Figures only.
//   MORVANE_ASSET_SERVER=path/to/asset-server node bench/interactive.mjs [loads]
import { launchBrowser, startAssetServer } from '../tests/support/harness.mjs';

const loads = Number(process.argv[2] || 25);
const server = await startAssetServer();
const browser = await launchBrowser();
try {
  const samples = { parsed: [], interactive: [] };
  for (let i = 0; i <= loads; i++) {
    // A fresh context each time: no cached scripts, as on the app's first start.
    const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
    const page = await context.newPage();
    await page.goto(server.url('/'));
    await page.waitForFunction(() => performance.getEntriesByName('app-interactive').length > 0);
    const [interactive, parsed] = await page.evaluate(() => [
      performance.getEntriesByName('app-interactive')[0].startTime,
      performance.getEntriesByType('navigation')[0].domContentLoadedEventEnd,
    ]);
    await context.close();
    if (i === 0) continue; // warm-up load
    samples.interactive.push(interactive);
    samples.parsed.push(parsed);
  }
  const median = (values) => {
    const sorted = [...values].sort((a, b) => a - b);
    const mid = sorted.length >> 1;
    return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
  };
  for (const [name, values] of Object.entries(samples)) {
    console.log(`${name.padEnd(12)} median ${median(values).toFixed(1)} ms, min ${Math.min(...values).toFixed(1)}, max ${Math.max(...values).toFixed(1)} (${values.length} loads)`);
  }
} finally {
  await browser.close();
  await server.stop();
}
