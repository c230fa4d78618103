import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import { readFileSync } from 'node:fs';
import { after, afterEach, before, test } from 'node:test';
import { newPage, openDashboard, sleep, useBrowser, waitInteractive } from './support/harness.mjs';

const env = useBrowser({ before, after, afterEach });
const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

// The page's palette keeps some text below the contrast ratios; those findings are reported, not
// failed. Every other critical or serious finding fails.
const PALETTE_RULES = new Set(['color-contrast']);
const SETTLE_MS = 450;

async function audit(page) {
  await page.evaluate(axeSource);
  return page.evaluate(async () => {
    const { violations } = await window.axe.run(document, { resultTypes: ['violations'] });
    return violations
      .filter((v) => v.impact === 'critical' || v.impact === 'serious')
      .map((v) => ({ rule: v.id, targets: v.nodes.map((n) => n.target.join(' ')) }));
  });
}

const STATES = [
  { name: 'wide dashboard', open: (e) => openDashboard(e, { width: 1280, height: 800 }) },
  { name: 'narrow dashboard', open: (e) => openDashboard(e, { width: 800, height: 600 }) },
  ...[
    ['sidebar drawer', (page) => page.getByRole('button', { name: 'Open sidebar' }).click()],
    ['upload drawer', (page) => page.getByRole('button', { name: 'Open the upload panel' }).click()],
  ].map(([name, click]) => ({
    name: `${name} open`,
    open: async (e) => {
      const page = await openDashboard(e, { width: 800, height: 600 });
      await click(page);
      await page.locator('[role=dialog]').waitFor({ state: 'attached' });
      await sleep(SETTLE_MS);
      return page;
    },
  })),
  {
    name: 'not-found screen',
    open: async (e) => {
      const page = await newPage(e, { width: 800, height: 600 });
      await page.goto(e.server.url('/404'));
      await waitInteractive(page);
      return page;
    },
  },
];

for (const state of STATES) {
  test(`${state.name}: no critical or serious accessibility findings`, async (t) => {
    const page = await state.open(env);
    const findings = await audit(page);
    for (const f of findings.filter((f) => PALETTE_RULES.has(f.rule))) t.diagnostic(`${f.rule}: ${f.targets.join(', ')}`);
    assert.deepEqual(findings.filter((f) => !PALETTE_RULES.has(f.rule)), []);
    await page.closeAll();
  });
}

// Checks the checker leaves alone: several landmarks of one kind need names that tell them apart,
// and each drawer's dialog says which one it is.
test('landmarks and drawers are told apart by name', async () => {
  const wide = await openDashboard(env, { width: 1280, height: 800 });
  const navigation = await wide.getByRole('navigation').evaluateAll((all) => all.map((e) => e.getAttribute('aria-label')));
  assert.deepEqual(navigation, ['Main', 'Storage and shared folders']);
  await wide.closeAll();

  const page = await openDashboard(env, { width: 800, height: 600 });
  for (const [opener, dialog] of [['Open sidebar', 'Sidebar'], ['Open the upload panel', 'Add new files']]) {
    await page.getByRole('button', { name: opener }).click();
    await page.getByRole('dialog', { name: dialog }).waitFor({ state: 'attached' });
    await page.keyboard.press('Escape');
    await page.locator('[role=dialog]').waitFor({ state: 'detached' });
  }
  await page.closeAll();
});
