import assert from 'node:assert/strict';
import { after, afterEach, before, test } from 'node:test';
import { newPage, sleep, useBrowser, waitInteractive } from './support/harness.mjs';

const env = useBrowser({ before, after, afterEach });

const fontFile = (pathname) => /\/media\/oswald-([a-z-]+)-200-[0-9a-f]+\.woff2$/.exec(pathname)?.[1];

async function openRecording(options) {
  const page = await newPage(env, options);
  page.requested = [];
  page.on('request', (request) => page.requested.push(new URL(request.url()).pathname));
  await page.goto(env.server.url('/'));
  await waitInteractive(page);
  await page.evaluate(() => document.fonts.ready);
  return page;
}

const fontsFetched = (page) => page.requested.map(fontFile).filter(Boolean).sort();

// Draws `text` in the page's font and tells which font files were fetched and whether the
// glyphs came from a web font.
async function draw(page, text) {
  await page.evaluate((t) => {
    const probe = document.createElement('p');
    probe.id = 'probe';
    probe.textContent = t;
    document.querySelector('main').prepend(probe);
  }, text);
  await page.evaluate(() => document.fonts.ready);
  await sleep(300);
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('DOM.enable');
  await cdp.send('CSS.enable');
  const { root } = await cdp.send('DOM.getDocument');
  const { nodeId } = await cdp.send('DOM.querySelector', { nodeId: root.nodeId, selector: '#probe' });
  const { fonts } = await cdp.send('CSS.getPlatformFontsForNode', { nodeId });
  return { fetched: fontsFetched(page), fonts };
}

test('the dashboard fetches only the Latin file', async () => {
  const page = await openRecording({ width: 1280, height: 800 });
  assert.deepEqual(fontsFetched(page), ['latin']);
  const family = await page.evaluate(() => getComputedStyle(document.querySelector('main h2')).fontFamily);
  assert.equal(family, '__Oswald_a11bf1, __Oswald_Fallback_a11bf1');
  await page.closeAll();
});

for (const { character, text, fetched, webFont } of [
  { character: 'U+0401 (Cyrillic IO)', text: '\u0401', fetched: ['cyrillic', 'latin'], webFont: true },
  { character: 'U+0491 (Cyrillic ghe with upturn), declared by two faces', text: '\u0491', fetched: ['cyrillic', 'latin'], webFont: true },
  { character: 'U+0304 (combining macron), declared by three faces', text: 'a\u0304', fetched: ['latin'], webFont: true },
  { character: 'a CJK ideograph, in no range', text: '\u4e2d', fetched: ['latin'], webFont: false },
]) {
  test(`${character} takes its face from the right file`, async () => {
    const page = await openRecording({ width: 1280, height: 800 });
    const result = await draw(page, text);
    assert.deepEqual(result.fetched, fetched);
    assert.equal(result.fonts.some((font) => font.isCustomFont), webFont, JSON.stringify(result.fonts));
    await page.closeAll();
  });
}

test('images: the logo waits for the drawer in the narrow layout, the upload picture is never fetched', async () => {
  const page = await openRecording({ width: 800, height: 600 });
  await sleep(300);
  assert.equal(page.requested.includes('/logo.png'), false);
  assert.equal(page.requested.includes('/home.png'), true);
  await page.getByRole('button', { name: 'Open sidebar' }).click();
  for (let waited = 0; !page.requested.includes('/logo.png') && waited < 5000; waited += 100) await sleep(100);
  assert.equal(page.requested.includes('/logo.png'), true);
  await page.locator('button.fixed.bottom-4').evaluate((button) => button.click());
  assert.equal(page.requested.includes('/upload.png'), false);
  await page.closeAll();
});
