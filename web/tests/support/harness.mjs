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

// Starts the server and the browser before the file's tests and stops both after them.
export function useBrowser({ before, after }) {
  const env = {};
  before(async () => {
    env.server = await startAssetServer();
    env.browser = await launchBrowser();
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
  page.closeAll = () => context.close();
  return page;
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
  await page.screenshot({ path: path.join(dir, `${name}.png`) });
}

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
