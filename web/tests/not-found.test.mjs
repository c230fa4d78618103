import assert from 'node:assert/strict';
import { after, afterEach, before, test } from 'node:test';
import { newPage, screenshot, useBrowser, waitInteractive } from './support/harness.mjs';

const env = useBrowser({ before, after, afterEach });

for (const [scheme, colours] of [
  ['light', { text: 'rgb(0, 0, 0)', background: 'rgb(255, 255, 255)', divider: 'rgba(0, 0, 0, 0.3)' }],
  ['dark', { text: 'rgb(255, 255, 255)', background: 'rgb(0, 0, 0)', divider: 'rgba(255, 255, 255, 0.3)' }],
]) {
  for (const pathname of ['/404', '/404.html']) {
    test(`${pathname} shows the not-found screen in the ${scheme} scheme`, async () => {
      const page = await newPage(env, { width: 800, height: 600, colorScheme: scheme });
      const scripts = [];
      page.on('request', (request) => request.resourceType() === 'script' && scripts.push(new URL(request.url()).pathname));
      await page.goto(env.server.url(pathname));
      await waitInteractive(page);
      const state = await page.evaluate(() => {
        const h1 = document.querySelector('h1');
        const h2 = document.querySelector('h2');
        const body = getComputedStyle(document.body);
        return {
          title: document.title,
          text: `${h1.textContent}|${h2.textContent}`,
          colour: body.color,
          background: body.backgroundColor,
          backgroundImage: body.backgroundImage,
          divider: getComputedStyle(h1).borderRightColor,
          font: getComputedStyle(h2).fontFamily.split(',')[0],
          sameLine: Math.abs(h1.getBoundingClientRect().top - h2.getBoundingClientRect().top) < 1,
          centred: Math.abs(h1.getBoundingClientRect().top + 24.5 - window.innerHeight / 2) < 2,
        };
      });
      assert.deepEqual(state, {
        title: '404: This page could not be found.',
        text: '404|This page could not be found.',
        colour: colours.text,
        background: colours.background,
        backgroundImage: 'none',
        divider: colours.divider,
        font: 'system-ui',
        sameLine: true,
        centred: true,
      });
      assert.equal(scripts.some((s) => /\/page-/.test(s)), false);
      assert.deepEqual(page.errors || [], []);
      if (pathname === '/404') await screenshot(page, `not-found-${scheme}`);
      await page.closeAll();
    });
  }
}

test('other paths that name no asset get the dashboard', async () => {
  for (const pathname of ['/not-found', '/some/where', '/missing.js']) {
    const response = await fetch(env.server.url(pathname));
    assert.equal(response.headers.get('content-type'), 'text/html');
    assert.match(await response.text(), /<title>Morvane Studios<\/title>/);
  }
});
