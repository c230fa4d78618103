// Shared set-up of the browser tests: the loopback asset server (which answers through the app
// scheme's own handler from the embedded table) and Debian's Chromium driven by playwright-core.
import { spawn } from 'node:child_process';
import { mkdirSync } from 'node:fs';
import path from 'node:path';
import { createInterface } from 'node:readline';
import { chromium } from 'playwright-core';

const CHROMIUM = process.env.MORVANE_CHROMIUM || '/usr/bin/chromium';
const CHROMIUM_ARGS = [
  '--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync',
];

export async function startAssetServer() {
  const binary = process.env.MORVANE_ASSET_SERVER;
  if (!binary) throw new Error('MORVANE_ASSET_SERVER must name the asset-server binary');
  const child = spawn(binary, ['--port', '0'], { stdio: ['pipe', 'pipe', 'inherit'] });
  const exited = new Promise((resolve) => child.once('exit', resolve));
  const firstLine = await new Promise((resolve, reject) => {
    const lines = createInterface({ input: child.stdout });
    lines.once('line', (line) => resolve(line.trim()));
    child.once('error', reject);
    child.once('exit', (code) => reject(new Error(`asset-server exited (${code}) before printing its URL`)));
  });
  const baseUrl = new URL(firstLine);
  return {
    baseUrl,
    url: (pathname) => new URL(pathname, baseUrl).href,
    async stop() {
      child.stdin.end();
      const timer = setTimeout(() => child.kill(), 2000);
      await exited;
      clearTimeout(timer);
    },
  };
}

export function launchBrowser() {
  return chromium.launch({ executablePath: CHROMIUM, args: CHROMIUM_ARGS });
}

// Starts the server and the browser before the file's tests and stops both after them. After
// each test, a page it left open (it failed before closing it) is described in the test's
// diagnostics and closed, so the next test starts alone and the failure says what the page was doing.
export function useBrowser({ before, after, afterEach }) {
  const env = { open: new Set() };
  before(async () => {
    env.server = await startAssetServer();
    env.browser = await launchBrowser();
  });
  afterEach(async (t) => {
    for (const page of [...env.open]) {
      for (const line of await describePage(page)) t.diagnostic(line);
      await page.closeAll();
    }
  });
  after(async () => {
    await env.browser?.close();
    await env.server?.stop();
  });
  return env;
}

export async function newPage(env, { width = 1280, height = 800, ...options } = {}) {
  const context = await env.browser.newContext({ viewport: { width, height }, ...options });
  const page = await context.newPage();
  page.on('pageerror', (error) => { page.errors = [...(page.errors || []), error]; });
  recordTimeline(page);
  env.open.add(page);
  page.closeAll = async () => {
    env.open.delete(page);
    await context.close();
  };
  return page;
}

// What the page went through, kept to be shown should its test fail: loads, requests, console.
const TIMELINE_LENGTH = 200;
function recordTimeline(page) {
  const start = Date.now();
  const timeline = [];
  page.timeline = timeline;
  const note = (text) => {
    timeline.push(`${String(Date.now() - start).padStart(6)} ms ${text}`);
    if (timeline.length > TIMELINE_LENGTH) timeline.shift();
  };
  const resource = (request) => `${request.method()} ${request.url()} (${request.resourceType()})`;
  page.on('framenavigated', (frame) => frame === page.mainFrame() && note(`navigated to ${frame.url()}`));
  page.on('domcontentloaded', () => note('DOMContentLoaded'));
  page.on('load', () => note('load'));
  page.on('request', (request) => note(`request ${resource(request)}`));
  page.on('requestfinished', async (request) => {
    const response = await request.response().catch(() => null);
    note(`finished ${response ? response.status() : '?'} ${resource(request)}`);
  });
  page.on('requestfailed', (request) => note(`failed ${resource(request)}: ${request.failure()?.errorText}`));
  page.on('console', (message) => note(`console.${message.type()} ${message.text()}`));
  page.on('pageerror', (error) => note(`page error ${error.message}`));
  page.on('crash', () => note('crashed'));
}

const within = (promise, ms, what) => Promise.race([
  promise,
  new Promise((resolve) => setTimeout(() => resolve(`no answer to ${what} within ${ms} ms`), ms).unref()),
]);
const firstLine = (error) => error.message.split('\n')[0];

// The page's state and its timeline as diagnostic lines; bounded in time, as the page may be stuck.
export async function describePage(page) {
  const state = await within(page.evaluate(async () => {
    const frame = await Promise.race([
      new Promise((resolve) => requestAnimationFrame(() => resolve('rendered'))),
      new Promise((resolve) => setTimeout(() => resolve('none within 1 s'), 1000)),
    ]);
    return {
      url: location.href,
      readyState: document.readyState,
      visibility: document.visibilityState,
      animationFrame: frame,
      interactive: performance.getEntriesByName('app-interactive').length > 0,
      navigations: performance.getEntriesByType('navigation').map((entry) => entry.type),
      scroll: [window.scrollX, window.scrollY],
      viewport: [window.innerWidth, window.innerHeight],
      dialogOpen: Boolean(document.querySelector('[role=dialog]')),
      rootStyle: document.documentElement.getAttribute('style'),
      inert: document.querySelectorAll('[inert]').length,
      focus: document.activeElement?.outerHTML.slice(0, 80),
    };
  }).catch((error) => `not readable: ${firstLine(error)}`), 5000, 'a state query');
  const lines = [
    `page state: ${JSON.stringify(state)}`,
    `page errors: ${(page.errors || []).map((error) => error.message).join(' | ') || 'none'}`,
  ];
  const dir = process.env.MORVANE_SCREENSHOT_DIR;
  if (dir) {
    mkdirSync(dir, { recursive: true });
    const file = path.join(dir, `failed-${Date.now()}.png`);
    const shot = page.screenshot({ path: file, timeout: 5000 }).then(() => file, firstLine);
    lines.push(`screenshot: ${await within(shot, 6000, 'a screenshot')}`);
  }
  return [...lines, 'page timeline:', ...page.timeline];
}

export function waitInteractive(page) {
  return page.waitForFunction(() => performance.getEntriesByName('app-interactive').length > 0);
}

export async function openDashboard(env, options = {}, pathname = '/') {
  const page = await newPage(env, options);
  await page.goto(env.server.url(pathname));
  await waitInteractive(page);
  return page;
}

// Screenshots for a person to look at, written only when MORVANE_SCREENSHOT_DIR names a folder.
export async function screenshot(page, name) {
  const dir = process.env.MORVANE_SCREENSHOT_DIR;
  if (!dir) return;
  mkdirSync(dir, { recursive: true });
  // Lazy pictures in view are loading; show them as the user would after a moment.
  await page.evaluate(() => Promise.race([
    Promise.all([...document.images].filter((image) => image.getClientRects().length > 0).map((image) => image.decode().catch(() => {}))),
    new Promise((resolve) => setTimeout(resolve, 5000)),
  ]));
  await page.screenshot({ path: path.join(dir, `${name}.png`) });
}

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
