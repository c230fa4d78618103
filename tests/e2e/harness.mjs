// Runs the real application under a virtual display with a window manager, and drives it through
// WebKitWebDriver (W3C WebDriver over HTTP).
import { spawn, spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';

export const APP = process.env.MORVANE_APP;
export const APP_NAME = 'morvane-studios-cloud';
export const TITLE = 'Morvane Studios Cloud';

export async function waitFor(check, { timeout = 15000, interval = 100, what = 'condition' } = {}) {
  const end = Date.now() + timeout;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await sleep(interval);
  }
}

export function freePort() {
  return new Promise((resolve, reject) => {
    const server = createServer();
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
    server.on('error', reject);
  });
}

function x(display, command, args) {
  return spawnSync(command, args, { env: { ...process.env, DISPLAY: display }, encoding: 'utf8' });
}

// A virtual screen with openbox, so maximize, restore and close behave as on a desktop.
export async function startDisplay({ width = 1600, height = 1000 } = {}) {
  let number = 90 + Math.floor(Math.random() * 400);
  while (existsSync(`/tmp/.X11-unix/X${number}`) || existsSync(`/tmp/.X${number}-lock`)) number += 1;
  const display = `:${number}`;
  const xvfb = spawn('Xvfb', [display, '-screen', '0', `${width}x${height}x24`, '-nolisten', 'tcp'], { stdio: 'ignore' });
  let wm = null;
  try {
    // The socket can exist before the server answers; a window manager started then gives up.
    await waitFor(() => x(display, 'xdpyinfo', []).status === 0, { timeout: 60000, what: 'Xvfb' });
    const startWm = () => {
      wm = spawn('openbox', [], { env: { ...process.env, DISPLAY: display }, stdio: 'ignore' });
    };
    startWm();
    await waitFor(() => {
      if (wm.exitCode !== null || wm.signalCode !== null) startWm();
      return x(display, 'wmctrl', ['-m']).status === 0;
    }, { timeout: 60000, what: 'the window manager' });
  } catch (error) {
    // Left running, they would keep the test process alive until its time-out.
    wm?.kill();
    xvfb.kill();
    throw error;
  }
  const home = mkdtempSync(join(tmpdir(), 'morvane-e2e-'));
  return {
    display,
    home,
    env: { DISPLAY: display, XDG_DATA_HOME: join(home, 'data'), WEBKIT_DISABLE_COMPOSITING_MODE: '1' },
    run: (command, args) => x(display, command, args),
    async stop() {
      wm.kill();
      xvfb.kill();
      rmSync(home, { recursive: true, force: true });
    },
  };
}

// Starts the application directly; resolves its exit code and output through `exited`.
export function launchApp(screen, extraEnv = {}) {
  const child = spawn(APP, [], { env: { ...process.env, ...screen.env, ...extraEnv }, stdio: ['ignore', 'pipe', 'pipe'] });
  let stderr = '';
  let stdout = '';
  child.stderr.on('data', (d) => { stderr += d; });
  child.stdout.on('data', (d) => { stdout += d; });
  const exited = new Promise((resolve) => child.on('exit', (code, signal) => resolve({ code, signal, stderr, stdout })));
  return { child, exited, output: () => stderr };
}

export function windowIds(screen, title = TITLE) {
  const result = screen.run('xdotool', ['search', '--name', `^${title}$`]);
  return result.status === 0 ? result.stdout.trim().split('\n').filter(Boolean) : [];
}

// The process that owns the application's window.
export function appPid(screen) {
  const [id] = windowIds(screen);
  return Number(screen.run('xdotool', ['getwindowpid', id]).stdout.trim());
}

// Resident memory of a process, in MiB.
export function rssMiB(pid) {
  const match = /VmRSS:\s+(\d+) kB/.exec(readFileSync(`/proc/${pid}/status`, 'utf8'));
  return match ? Math.round(Number(match[1]) / 1024) : NaN;
}

export function windowState(screen, id) {
  return screen.run('xprop', ['-id', id, '_NET_WM_STATE']).stdout;
}

// The client area's geometry as the X server sees it.
export function clientGeometry(screen, id) {
  const info = screen.run('xwininfo', ['-id', id]).stdout;
  const field = (name) => Number(new RegExp(`${name}:\\s+(-?\\d+)`).exec(info)[1]);
  return { x: field('Absolute upper-left X'), y: field('Absolute upper-left Y'), width: field('Width'), height: field('Height') };
}

// A WebDriver session on the application, through WebKitWebDriver.
export async function startSession(screen, extraEnv = {}) {
  const port = await freePort();
  const driver = spawn('WebKitWebDriver', [`--port=${port}`], {
    env: { ...process.env, ...screen.env, MORVANE_AUTOMATION: 'true', ...extraEnv },
    stdio: 'ignore',
  });
  const base = `http://127.0.0.1:${port}`;
  const call = async (method, path, body) => {
    const response = await fetch(base + path, {
      method,
      headers: body ? { 'Content-Type': 'application/json' } : {},
      body: body ? JSON.stringify(body) : undefined,
    });
    const json = await response.json();
    if (!response.ok) throw new Error(`${method} ${path}: ${json.value?.error} ${json.value?.message}`);
    return json.value;
  };
  await waitFor(async () => fetch(`${base}/status`).then((r) => r.ok, () => false), { what: 'WebKitWebDriver' });
  const { sessionId } = await call('POST', '/session', {
    capabilities: { alwaysMatch: { browserName: APP_NAME, 'webkitgtk:browserOptions': { binary: APP, args: [] } } },
  });
  const s = `/session/${sessionId}`;
  return {
    execute: (script, args = []) => call('POST', `${s}/execute/sync`, { script, args }),
    executeAsync: (script, args = []) => call('POST', `${s}/execute/async`, { script, args }),
    url: () => call('GET', `${s}/url`),
    navigate: (url) => call('POST', `${s}/url`, { url }),
    title: () => call('GET', `${s}/title`),
    screenshot: () => call('GET', `${s}/screenshot`),
    find: async (css) => Object.values(await call('POST', `${s}/element`, { using: 'css selector', value: css }))[0],
    click: (element) => call('POST', `${s}/element/${element}/click`, {}),
    actions: (actions) => call('POST', `${s}/actions`, { actions }),
    setTimeouts: (timeouts) => call('POST', `${s}/timeouts`, timeouts),
    async end() {
      await call('DELETE', s).catch(() => {});
      driver.kill();
    },
    kill: () => driver.kill(),
  };
}

export async function loaded(session) {
  await waitFor(async () => (await session.execute('return document.readyState')) === 'complete', { what: 'the load' });
}

// Reloads the page, after running `first` in the old document, and waits until the new one has loaded.
// While the page is between documents the driver may answer with an error: that is "not yet".
export async function reload(session, first = '') {
  await session.execute(`${first}; window.__previousDocument = true; location.reload();`).catch(() => {});
  await waitFor(async () => session.execute('return !window.__previousDocument && document.readyState === "complete"')
    .catch(() => false), { what: 'the reload', interval: 20 });
}
