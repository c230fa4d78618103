import assert from 'node:assert/strict';
import { after, afterEach, before, test } from 'node:test';
import { openDashboard, screenshot, useBrowser } from './support/harness.mjs';

const env = useBrowser({ before, after, afterEach });

const NARROW = { sidebar: false, menuButton: true, floatingButton: true, rightColumn: false, mainPadding: ['0px', '0px'], barPadding: '24px' };
const WIDE = { sidebar: true, menuButton: false, floatingButton: false, rightColumn: true, mainPadding: ['288px', '384px'], barPadding: '32px' };

const CASES = [
  { width: 800, height: 600, ...NARROW, columns: 2, logoHeight: 128 },
  { width: 1023, height: 768, ...NARROW, columns: 2, logoHeight: 128 },
  { width: 1024, height: 768, ...WIDE, columns: 2, logoHeight: 128 },
  { width: 1280, height: 800, ...WIDE, columns: 4, logoHeight: 160 },
  { width: 1536, height: 864, ...WIDE, columns: 5, logoHeight: 160 },
];

for (const expected of CASES) {
  test(`layout at ${expected.width} px`, async () => {
    const page = await openDashboard(env, { width: expected.width, height: expected.height });
    const actual = await page.evaluate(() => {
      const [sidebar, bar, floating, rightColumn, main] = document.body.children;
      const shown = (element) => getComputedStyle(element).display !== 'none';
      const grids = [...main.querySelectorAll('.grid')].map((grid) => getComputedStyle(grid).gridTemplateColumns.split(' ').length);
      return {
        sidebar: shown(sidebar),
        menuButton: shown(bar.querySelector('button')),
        floatingButton: shown(floating),
        rightColumn: shown(rightColumn),
        grids,
        searchWidth: bar.querySelector('form').parentElement.getBoundingClientRect().width,
        mainPadding: [getComputedStyle(main).paddingLeft, getComputedStyle(main).paddingRight],
        barPadding: getComputedStyle(bar).paddingLeft,
        logoHeight: sidebar.querySelector('img').getBoundingClientRect().height,
        tallerByBar: document.documentElement.scrollHeight - window.innerHeight >= 64,
      };
    });
    assert.deepEqual(actual, {
      sidebar: expected.sidebar,
      menuButton: expected.menuButton,
      floatingButton: expected.floatingButton,
      rightColumn: expected.rightColumn,
      grids: [expected.columns, expected.columns],
      searchWidth: 320,
      mainPadding: expected.mainPadding,
      barPadding: expected.barPadding,
      logoHeight: expected.sidebar ? expected.logoHeight : 0,
      tallerByBar: true,
    });
    await screenshot(page, `dashboard-${expected.width}`);
    await page.closeAll();
  });
}

test('the top bar stays at the top while the page scrolls', async () => {
  const page = await openDashboard(env, { width: 800, height: 600 });
  await page.evaluate(() => window.scrollTo(0, 500));
  const top = await page.evaluate(() => document.body.children[1].getBoundingClientRect().top);
  assert.equal(top, 0);
  await page.closeAll();
});

// Just past the wide breakpoint the centre column is narrowest; the recent files' labels keep to one line.
for (const width of [1024, 1050, 1090]) {
  test(`recent-file labels stay on one line at ${width} px`, async () => {
    const page = await openDashboard(env, { width, height: 800 });
    const wrapped = await page.evaluate(() => [...document.querySelectorAll('main .space-y-4 p')]
      .filter((p) => p.getBoundingClientRect().height > parseFloat(getComputedStyle(p).lineHeight) * 1.5)
      .map((p) => p.textContent));
    assert.deepEqual(wrapped, []);
    await page.closeAll();
  });
}
