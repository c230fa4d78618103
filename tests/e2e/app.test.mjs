// The real application under a virtual display: start-up, the embedded page, the window, the exit.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { existsSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';

import {
  APP, TITLE, clientGeometry, launchApp, loaded, startDisplay, startSession, waitFor, windowIds, windowState,
} from './harness.mjs';

const WEB_OUT = process.env.MORVANE_WEB_OUT;
const IDENTIFIER = process.env.MORVANE_IDENTIFIER;
const SCREENSHOT_DIR = process.env.MORVANE_SCREENSHOT_DIR;

describe('application window', () => {
  let screen;
  before(async () => { screen = await startDisplay(); });
  after(async () => { await screen.stop(); });

  test('opens maximized with the start page, restores to 800x600 unplaced, and exits 0 on close', async () => {
    const app = launchApp(screen, { MORVANE_LOG: 'debug' });
    await waitFor(() => app.output().includes('page loaded: app://localhost/'), { what: 'the start page' });
    const [id] = await waitFor(() => windowIds(screen), { what: 'the window' });
    assert.equal(windowIds(screen).length, 1);

    const state = await waitFor(() => {
      const s = windowState(screen, id);
      return s.includes('_NET_WM_STATE_MAXIMIZED_VERT') && s.includes('_NET_WM_STATE_MAXIMIZED_HORZ') && s;
    }, { what: 'the maximized state' });
    assert.ok(state);
    if (SCREENSHOT_DIR) screen.run('import', ['-window', 'root', join(SCREENSHOT_DIR, 'app-maximized.png')]);

    const maximized = clientGeometry(screen, id);
    assert.ok(maximized.width > 1500, `maximized width ${maximized.width}`);

    screen.run('wmctrl', ['-i', '-r', id, '-b', 'remove,maximized_vert,maximized_horz']);
    const restored = await waitFor(() => {
      const g = clientGeometry(screen, id);
      return g.width === 800 && g.height === 600 && g;
    }, { what: 'the restored size' });
    // The position is the window manager's choice: the application asks for none (and no centring).
    const hints = screen.run('xprop', ['-id', id, 'WM_NORMAL_HINTS']).stdout;
    assert.doesNotMatch(hints, /(user|program) specified location/);
    assert.ok(restored.width === 800 && restored.height === 600);

    if (IDENTIFIER) assert.ok(existsSync(join(screen.env.XDG_DATA_HOME, IDENTIFIER)), 'the data folder is named by the identifier');

    screen.run('wmctrl', ['-i', '-c', id]);
    const { code, signal } = await app.exited;
    assert.equal(signal, null);
    assert.equal(code, 0);
  });

  test('serves the start page from the embedded table, as WebDriver sees it', async () => {
    const session = await startSession(screen);
    try {
      await loaded(session);
      assert.equal(await session.url(), 'app://localhost/');
      assert.equal(await session.title(), 'Morvane Studios');
      const served = await session.executeAsync(
        'const done = arguments[0]; fetch("/index.html").then(async r => done([r.status, r.headers.get("content-type"), await r.text()]))');
      assert.equal(served[0], 200);
      assert.equal(served[1], 'text/html');
      if (WEB_OUT) assert.equal(served[2], readFileSync(join(WEB_OUT, 'index.html'), 'utf8'));
      const markup = await session.execute('return document.documentElement.outerHTML.length');
      assert.ok(markup > 0);
    } finally {
      await session.end();
    }
  });
});

describe('start-up failures', () => {
  test('without a window system: status 101, one line on stderr, no window', () => {
    const env = { ...process.env };
    delete env.DISPLAY;
    delete env.WAYLAND_DISPLAY;
    const result = spawnSync(APP, [], { env, encoding: 'utf8', timeout: 20000 });
    assert.equal(result.status, 101);
    const lines = result.stderr.split('\n').filter(Boolean);
    assert.equal(lines.length, 1, result.stderr);
    assert.match(lines[0], /^Failed to run application: /);
  });

  test('when the web content process cannot start: status 101 with "Failed to setup app: "', async (t) => {
    const helper = '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/WebKitWebProcess';
    const probe = spawnSync('unshare', ['-m', 'true']);
    if (probe.status !== 0 || !existsSync(helper)) return t.skip('needs root to hide the engine helper in a mount namespace');
    const screen = await startDisplay();
    try {
      const script = `mount --bind /dev/null ${helper} && exec "$0"`;
      const result = spawnSync('unshare', ['-m', 'sh', '-c', script, APP], {
        env: { ...process.env, ...screen.env }, encoding: 'utf8', timeout: 30000,
      });
      assert.equal(result.status, 101, result.stderr);
      const lines = result.stderr.split('\n').filter(Boolean);
      assert.equal(lines.length, 1, result.stderr);
      assert.match(lines[0], /^Failed to setup app: /);
      assert.deepEqual(windowIds(screen), []);
    } finally {
      await screen.stop();
    }
  });
});
