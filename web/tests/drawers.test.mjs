import assert from 'node:assert/strict';
import { after, afterEach, before, describe, test } from 'node:test';
import { openDashboard, screenshot, sleep, useBrowser } from './support/harness.mjs';

const env = useBrowser({ before, after, afterEach });

// The transitions take 300 ms; a little more covers the last frame.
const SETTLE_MS = 450;

const DRAWERS = [
  {
    name: 'sidebar drawer',
    open: (page) => page.getByRole('button', { name: 'Open sidebar' }).click(),
    opener: 'Open sidebar',
    close: 'Close sidebar',
    panel: 'relative mr-16 flex w-full max-w-xs flex-1',
    // In the free strip right of the panel, clear of the close button.
    outside: { x: 780, y: 400 },
    inside: { x: 150, y: 300 },
  },
  {
    name: 'upload drawer',
    open: (page) => page.locator('button.fixed.bottom-4').click(),
    opener: null,
    close: 'Close the upload panel',
    panel: 'relative flex w-full max-w-xs flex-1 flex-col bg-[#030306]',
    outside: { x: 100, y: 300 },
    inside: { x: 650, y: 300 },
  },
];

const dialogState = (page) => page.evaluate(() => {
  const dialog = document.querySelector('[role=dialog]');
  const overlays = document.getElementById('overlays');
  return {
    open: Boolean(dialog),
    lastInBody: overlays ? document.body.lastElementChild === overlays && overlays.contains(dialog) : false,
    inert: [...document.body.children].filter((e) => e.hasAttribute('inert')).map((e) => e.localName),
    hidden: [...document.body.children].filter((e) => e.getAttribute('aria-hidden') === 'true').length,
    rootStyle: document.documentElement.getAttribute('style'),
    focus: document.activeElement === dialog ? 'dialog' : document.activeElement?.textContent || document.activeElement?.localName,
    focusInside: Boolean(dialog && dialog.contains(document.activeElement)),
  };
});

async function openDrawer(page, drawer) {
  await drawer.open(page);
  await page.locator('[role=dialog]').waitFor({ state: 'attached' });
  await sleep(SETTLE_MS);
}

async function expectClosed(page, drawer) {
  await page.locator('[role=dialog]').waitFor({ state: 'detached', timeout: 2000 });
  const state = await dialogState(page);
  assert.equal(state.open, false);
  assert.deepEqual(state.inert, []);
  assert.equal(state.hidden, 0);
  assert.equal(state.rootStyle, null);
  assert.equal(await page.evaluate(() => document.getElementById('overlays')), null);
  if (drawer.opener) assert.equal(state.focus, drawer.opener);
  else assert.equal(await page.evaluate(() => document.activeElement.matches('button.fixed.bottom-4')), true);
}

for (const drawer of DRAWERS) {
  describe(drawer.name, () => {
    test('opens at the end of the body, modal, with focus on its close button', async () => {
      const page = await openDashboard(env, { width: 800, height: 600 });
      await openDrawer(page, drawer);
      const state = await dialogState(page);
      assert.equal(state.lastInBody, true);
      assert.deepEqual(state.inert, ['div', 'div', 'button', 'div', 'main']);
      assert.equal(state.hidden, 5);
      assert.match(state.rootStyle, /overflow: hidden/);
      assert.equal(state.focus, drawer.close);
      // Resting state: each layer carries only its base classes.
      assert.equal(await page.locator('[role=dialog] > div').first().getAttribute('class'), 'fixed inset-0 bg-[#03030680]');
      assert.equal(await page.locator(`[role=dialog] div[class="${drawer.panel}"]`).count(), 1);
      await screenshot(page, `drawer-${drawer.name.split(' ')[0]}-800`);
      await page.closeAll();
    });

    test('slides its panel with the entering and leaving class sets', async () => {
      const page = await openDashboard(env, { width: 800, height: 600 });
      // Record every class list the panel passes through, so that a slide that finishes before the
      // test looks is still seen.
      await page.evaluate(() => {
        window.panelClasses = [];
        const record = () => {
          const panel = document.querySelector('[role=dialog] .max-w-xs');
          const classes = panel && panel.getAttribute('class');
          if (classes && window.panelClasses.at(-1) !== classes) window.panelClasses.push(classes);
        };
        new MutationObserver(record).observe(document.body, { subtree: true, childList: true, attributes: true, attributeFilter: ['class'] });
      });
      await drawer.open(page);
      await sleep(SETTLE_MS);
      const entering = await page.evaluate(() => window.panelClasses.splice(0));
      assert.ok(entering.some((c) => /transition ease-in-out duration-300 transform/.test(c)), entering.join(' | '));
      assert.equal(entering.at(-1), drawer.panel);
      await page.keyboard.press('Escape');
      await sleep(SETTLE_MS);
      const leaving = await page.evaluate(() => window.panelClasses);
      assert.ok(leaving.some((c) => /transition ease-in-out duration-300 transform .*translate-x-full/.test(c)), leaving.join(' | '));
      await page.closeAll();
    });

    for (const [way, close] of [
      ['its close button', (page) => page.getByRole('button', { name: drawer.close, exact: true }).click()],
      ['Escape', (page) => page.keyboard.press('Escape')],
      ['a click outside its panel', (page) => page.mouse.click(drawer.outside.x, drawer.outside.y)],
    ]) {
      test(`closes by ${way} and gives focus back`, async () => {
        const page = await openDashboard(env, { width: 800, height: 600 });
        await openDrawer(page, drawer);
        await close(page);
        await expectClosed(page, drawer);
        // It opens again as often as asked.
        await openDrawer(page, drawer);
        assert.equal((await dialogState(page)).open, true);
        await page.closeAll();
      });
    }

    test('stays open on clicks inside its panel', async () => {
      const page = await openDashboard(env, { width: 800, height: 600 });
      await openDrawer(page, drawer);
      await page.mouse.click(drawer.inside.x, drawer.inside.y);
      for (const button of await page.locator('[role=dialog] button:not(:has(.sr-only))').all()) await button.click();
      await sleep(SETTLE_MS);
      assert.equal((await dialogState(page)).open, true);
      await page.closeAll();
    });

    test('keeps Tab and Shift+Tab inside', async () => {
      const page = await openDashboard(env, { width: 800, height: 600 });
      await openDrawer(page, drawer);
      const count = await page.locator('[role=dialog] a[href], [role=dialog] button').count();
      for (let i = 0; i < count + 2; i++) {
        await page.keyboard.press('Tab');
        assert.equal((await dialogState(page)).focusInside, true);
      }
      // From the first element, Shift+Tab goes round to the last.
      await page.getByRole('button', { name: drawer.close, exact: true }).focus();
      await page.keyboard.press('Shift+Tab');
      const last = await page.evaluate(() => {
        const all = document.querySelectorAll('[role=dialog] a[href], [role=dialog] button');
        return document.activeElement === all[all.length - 1];
      });
      assert.equal(last, true);
      await page.closeAll();
    });

    test('locks scrolling and keeps the scroll position', async () => {
      const page = await openDashboard(env, { width: 800, height: 600 });
      await page.evaluate(() => window.scrollTo(0, 200));
      await openDrawer(page, drawer);
      await page.mouse.move(drawer.outside.x, drawer.outside.y);
      await page.mouse.wheel(0, 400);
      await page.keyboard.press('PageDown');
      await sleep(200);
      assert.equal(await page.evaluate(() => window.scrollY), 200);
      await page.keyboard.press('Escape');
      await expectClosed(page, drawer);
      assert.equal(await page.evaluate(() => window.scrollY), 200);
      await page.closeAll();
    });

    test('on touch: focuses the dialog, closes on a tap outside but not on a swipe', async () => {
      const page = await openDashboard(env, { width: 800, height: 600, hasTouch: true, isMobile: false });
      await drawer.open(page);
      await page.locator('[role=dialog]').waitFor({ state: 'attached' });
      await sleep(SETTLE_MS);
      assert.equal((await dialogState(page)).focus, 'dialog');
      const touch = async (from, to) => {
        const cdp = await page.context().newCDPSession(page);
        await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [from] });
        await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [to] });
        await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
      };
      const { x, y } = drawer.outside;
      await touch({ x, y }, { x, y: y - 60 });
      await sleep(SETTLE_MS);
      assert.equal((await dialogState(page)).open, true);
      await touch({ x, y }, { x: x + 5, y: y + 5 });
      await expectClosed(page, drawer);
      await page.closeAll();
    });

    test('closes when the window widens to the wide layout, and reopens once narrow again', async () => {
      const page = await openDashboard(env, { width: 800, height: 600 });
      await openDrawer(page, drawer);
      await page.setViewportSize({ width: 1280, height: 600 });
      await page.locator('[role=dialog]').waitFor({ state: 'detached', timeout: 2000 });
      const state = await dialogState(page);
      assert.deepEqual([state.inert, state.rootStyle], [[], null]);
      await page.setViewportSize({ width: 800, height: 600 });
      await openDrawer(page, drawer);
      assert.equal((await dialogState(page)).open, true);
      await page.closeAll();
    });
  });
}

test('a navigation item chosen in the sidebar drawer is highlighted there and in the column, and the drawer stays open', async () => {
  const page = await openDashboard(env, { width: 800, height: 600 });
  await openDrawer(page, DRAWERS[0]);
  await page.locator('[role=dialog]').getByRole('link', { name: 'Settings' }).click();
  await sleep(SETTLE_MS);
  const active = await page.evaluate(() => [...document.querySelectorAll('a.bg-gray-800')].map((a) => a.textContent));
  assert.deepEqual(active, ['Settings', 'Settings']);
  assert.equal((await dialogState(page)).open, true);
  await page.closeAll();
});
