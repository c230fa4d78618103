import assert from 'node:assert/strict';
import { after, afterEach, before, describe, test } from 'node:test';
import { newPage, openDashboard, sleep, useBrowser, waitInteractive } from './support/harness.mjs';

const env = useBrowser({ before, after, afterEach });

const isPageData = (url) => new URL(url).pathname === '/index.txt';
const activeItems = (page) => page.evaluate(() => [...document.querySelectorAll('nav a')]
  .filter((a) => a.className.startsWith('bg-gray-800 text-white '))
  .map((a) => a.textContent));
// A property on window lives exactly as long as the document: it tells a reload apart.
const markDocument = (page) => page.evaluate(() => { window.__sameDocument = true; });
const sameDocument = (page) => page.evaluate(() => window.__sameDocument === true);

describe('navigation highlight', () => {
  test('follows each chosen item in the column, with exactly one item highlighted', async () => {
    const page = await openDashboard(env, { width: 1280, height: 800 });
    for (const name of ['Upload Files', 'Login', 'Settings', 'Settings', 'ZuZozid']) {
      await page.getByRole('link', { name }).click();
      assert.deepEqual(await activeItems(page), [name]);
    }
    const idle = await page.getByRole('link', { name: 'Favorites' }).getAttribute('class');
    assert.equal(idle, 'text-gray-400 hover:text-white hover:bg-gray-800 flex gap-x-3 rounded-md p-2 text-sm leading-6 font-semibold');
    await page.closeAll();
  });
});

describe('client router', () => {
  test('navigates in the page: no reload, the state stays, the page data is fetched as plain text', async () => {
    const page = await newPage(env, { width: 1280, height: 800 });
    const pageData = page.waitForResponse((response) => isPageData(response.url()));
    await page.goto(env.server.url('/'));
    await waitInteractive(page);
    await markDocument(page);
    await page.getByRole('link', { name: 'Favorites' }).click();
    const response = await pageData;
    assert.equal(response.status(), 200);
    assert.match(response.headers()['content-type'], /^text\/plain/);
    await sleep(200);
    assert.equal(await sameDocument(page), true);
    assert.equal(new URL(page.url()).hash, '');
    assert.ok(page.url().endsWith('/#'));
    assert.deepEqual(await activeItems(page), ['Favorites']);
    await page.closeAll();
  });

  test('prefetches the page data for links near the viewport before any click', async () => {
    const page = await newPage(env, { width: 1280, height: 800 });
    const requested = page.waitForRequest((request) => isPageData(request.url()));
    await page.goto(env.server.url('/'));
    const request = await requested;
    assert.match(request.url(), /\/index\.txt\?/);
    await page.closeAll();
  });

  for (const [why, reply] of [
    ['an error status', { status: 404, contentType: 'text/plain', body: 'missing' }],
    ['a type other than plain text', { status: 200, contentType: 'text/html', body: '<!DOCTYPE html><html></html>' }],
    ['another build', { status: 200, contentType: 'text/plain', body: JSON.stringify({ buildId: 'other', page: '/x.js' }) }],
  ]) {
    test(`loads the document anew when the page data comes with ${why}`, async () => {
      const page = await newPage(env, { width: 1280, height: 800 });
      await page.route(isPageData, (route) => route.fulfill(reply));
      await page.goto(env.server.url('/'));
      await waitInteractive(page);
      await markDocument(page);
      const reloaded = page.waitForEvent('load');
      await page.getByRole('link', { name: 'Favorites' }).click();
      await reloaded;
      await waitInteractive(page);
      assert.equal(await sameDocument(page), false);
      assert.deepEqual(await activeItems(page), ['ZuZozid']);
      await page.closeAll();
    });
  }

  test('jumps to the top only when the top of main has left the viewport', async () => {
    const page = await openDashboard(env, { width: 1280, height: 800 });
    for (const [scrolled, expected] of [[40, 40], [300, 0]]) {
      await page.evaluate((y) => window.scrollTo(0, y), scrolled);
      await page.getByRole('link', { name: 'Infos' }).click();
      await page.waitForFunction(() => location.hash === '' && location.href.endsWith('#'));
      await sleep(200);
      assert.equal(await page.evaluate(() => window.scrollY), expected, `scrolled by ${scrolled}`);
    }
    await page.closeAll();
  });

  test('leaves a click with a modifier key to the engine, after highlighting the item', async () => {
    const page = await openDashboard(env, { width: 1280, height: 800 });
    await markDocument(page);
    await page.getByRole('link', { name: 'Favorites' }).click({ modifiers: ['Shift'] });
    await sleep(300);
    assert.deepEqual(await activeItems(page), ['Favorites']);
    // The router did not take it: no in-page navigation was made in this page.
    assert.equal(page.url(), env.server.url('/'));
    assert.equal(await sameDocument(page), true);
    await page.closeAll();
  });
});

describe('search form', () => {
  test('submits by GET to the same address and the dashboard starts again', async () => {
    const page = await openDashboard(env, { width: 800, height: 600 });
    await page.locator('nav a', { hasText: 'Upload Files' }).first().evaluate((a) => a.click());
    await markDocument(page);
    for (const [text, query] of [['night sky', '?search=night+sky'], ['', '?search=']]) {
      await page.fill('#search-field', text);
      await Promise.all([page.waitForEvent('load'), page.press('#search-field', 'Enter')]);
      await waitInteractive(page);
      const url = new URL(page.url());
      assert.equal(url.pathname + url.search, `/${query}`);
      assert.equal(await sameDocument(page), false);
      assert.deepEqual(await activeItems(page), ['ZuZozid']);
    }
    await page.closeAll();
  });
});
