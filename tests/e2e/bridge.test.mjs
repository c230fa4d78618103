// The command bridge and the page environment in the real application, driven through WebDriver.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { setTimeout as sleep } from 'node:timers/promises';

import {
  TITLE, clientGeometry, loaded, startDisplay, startSession, waitFor, windowIds, windowState,
} from './harness.mjs';

const INVOKE = `const done = arguments[arguments.length - 1];
  window.__MORVANE__.invoke(arguments[0], arguments[1], arguments[2])
    .then((value) => done({ value }), (error) => done({ error: String(error) }));`;

// A raw request on the IPC scheme from inside the page, as any script could send it.
const RAW_FETCH = `const [path, init] = arguments; const done = arguments[arguments.length - 1];
  fetch('ipc://localhost/' + path, init).then(async (r) => done({ status: r.status, type: r.headers.get('content-type'), body: await r.text() }),
                                             (e) => done({ failed: String(e) }));`;

const invoke = (session, cmd, payload, options) => session.executeAsync(INVOKE, [cmd, payload ?? {}, options ?? {}]);

describe('command bridge', () => {
  let screen;
  let session;
  before(async () => {
    screen = await startDisplay();
    session = await startSession(screen);
    await loaded(session);
  });
  after(async () => {
    await session?.end();
    await screen.stop();
  });

  test('resolves granted commands and refuses the rest with the exact messages', async () => {
    assert.deepEqual(await invoke(session, 'plugin:window|title'), { value: TITLE });
    assert.deepEqual(await invoke(session, 'plugin:app|name'), { value: TITLE });
    assert.deepEqual(await invoke(session, 'plugin:window|is_maximized'), { value: true });
    assert.deepEqual(await invoke(session, 'plugin:path|join', { paths: ['a', 'b/../c'] }), { value: 'a/c' });
    assert.deepEqual(await invoke(session, 'plugin:window|set_title', { value: 'x' }),
      { error: 'Command plugin:window|set_title not allowed by ACL' });
    assert.deepEqual(await invoke(session, 'plugin:tray|new'), { error: 'Command plugin:tray|new not allowed by ACL' });
    assert.deepEqual(await invoke(session, 'window|title'), { error: 'Command window|title not found' });
    assert.equal((await session.execute('return document.title')).length > 0, true, 'nothing changed the page');
  });

  test('answers bytes as an array buffer', async () => {
    const result = await session.executeAsync(`const done = arguments[0]; const ns = window.__MORVANE__;
      ns.invoke('plugin:image|new', { rgba: [1, 2, 3, 4], width: 1, height: 1 })
        .then((rid) => ns.invoke('plugin:image|rgba', { rid }))
        .then((bytes) => done([bytes instanceof ArrayBuffer, Array.from(new Uint8Array(bytes))]), (e) => done(String(e)));`);
    assert.deepEqual(result, [true, [1, 2, 3, 4]]);
  });

  test('answers requests by method, with errors as 400 and a JSON string', async () => {
    const get = await session.executeAsync(RAW_FETCH, ['plugin%3Awindow%7Ctitle', { method: 'GET' }]);
    assert.deepEqual(get, { status: 405, type: 'text/plain', body: 'only POST and OPTIONS are allowed' });
    const options = await session.executeAsync(RAW_FETCH, ['plugin%3Awindow%7Ctitle', { method: 'OPTIONS' }]);
    assert.equal(options.status, 200);
    const refused = await session.executeAsync(RAW_FETCH, ['plugin%3Awindow%7Cset_title',
      { method: 'POST', body: '{}', headers: { 'Content-Type': 'application/json', 'morvane-invoke-key': 'x', 'morvane-callback': '1', 'morvane-error': '2' } }]);
    assert.equal(refused.status, 403, 'a wrong key is dropped before the grants are asked');
    const badId = await session.executeAsync(RAW_FETCH, ['x', { method: 'POST', body: '{}', headers: { 'morvane-invoke-key': 'x', 'morvane-callback': '-1', 'morvane-error': '2' } }]);
    assert.deepEqual(badId, { status: 400, type: 'text/plain', body: 'morvane-callback header value must be a numeric string' });
  });

  test('an invocation with a wrong invoke key runs nothing and calls no callback', async () => {
    const [id] = windowIds(screen);
    const before = windowState(screen, id);
    const called = await session.executeAsync(`const done = arguments[0]; const ns = window.__MORVANE__; const calls = [];
      const callback = ns.registerCallback(() => calls.push('callback'), true);
      const error = ns.registerCallback(() => calls.push('error'), true);
      const headers = { 'Content-Type': 'application/json', 'morvane-invoke-key': 'AAAAAAAAAAAAAAAAAAAA',
                        'morvane-callback': String(callback), 'morvane-error': String(error) };
      fetch(ns.schemeUrl('plugin:window|internal_toggle_maximize', 'ipc'), { method: 'POST', body: '{}', headers })
        .then((r) => r.status)
        .then((status) => {
          // The same over the message channel, where the host could answer by script.
          window.__MORVANE_CHANNEL__.postMessage(JSON.stringify({ cmd: 'plugin:window|internal_toggle_maximize', callback, error,
            options: {}, payload: {}, payloadKind: 'json', invokeKey: 'AAAAAAAAAAAAAAAAAAAA' }));
          setTimeout(() => done({ status, calls, pending: typeof window['_' + callback] === 'function' }), 500);
        });`);
    assert.deepEqual(called, { status: 403, calls: [], pending: true });
    assert.equal(windowState(screen, id), before, 'the window was not toggled');
    const source = await session.execute('return window.__MORVANE__.send.toString() + window.__MORVANE__.invoke.toString()');
    assert.match(source, /INVOKE_KEY/);
    assert.doesNotMatch(source, /["'][0-9A-Za-z.\-:+=^!/*?&<>()[\]{}@%$#]{20}["']/, 'no key in the functions\' source');
  });

  test('when the IPC scheme fails, invocations go over the message channel, where they count as remote', async () => {
    // The engine does not say which frame posted a channel message, and every frame can post one.
    const results = await session.executeAsync(`const done = arguments[0]; const ns = window.__MORVANE__;
      const realFetch = window.fetch;
      let failedFetches = 0;
      window.fetch = () => { failedFetches += 1; return Promise.reject(new TypeError('Load failed')); };
      window.__MORVANE_LINK__ = undefined;  // no direct line, so the IPC scheme is tried first
      const outcome = (p) => p.then((v) => 'resolved: ' + v, (e) => 'rejected: ' + e);
      (async () => {
        const title = await outcome(ns.invoke('plugin:window|title'));
        const image = await outcome(ns.invoke('plugin:image|new', { rgba: [9, 8, 7, 6], width: 1, height: 1 }));
        window.fetch = realFetch;
        done({ title, image, failedFetches });
      })().catch((e) => done({ error: String(e) }));`);
    assert.deepEqual(results, {
      title: 'rejected: Command plugin:window|title not allowed by ACL',
      image: 'rejected: Command plugin:image|new not allowed by ACL',
      failedFetches: 1,
    });
    await session.navigate('app://localhost/');  // a fresh page tries the IPC scheme again
    await loaded(session);
  });

  test('the page environment: marker, metadata, frozen pattern record, path rules', async () => {
    const env = await session.execute(`const ns = window.__MORVANE__;
      ns.pattern.pattern = 'isolated'; try { ns.pattern = {}; } catch (e) {}
      return { marker: window.__MORVANE_HOST__, metadata: ns.metadata, pattern: ns.pattern.pattern,
               frozen: Object.isFrozen(ns.pattern), path: ns.groups.path }`);
    assert.deepEqual(env, {
      marker: true,
      metadata: { windows: [{ label: 'main' }], webviews: [{ windowLabel: 'main', label: 'main' }],
                  currentWindow: { label: 'main' }, currentWebview: { windowLabel: 'main', label: 'main' } },
      pattern: 'direct',
      frozen: true,
      path: { sep: '/', delimiter: ':' },
    });
  });

  test('the scripts run before any script of the document, the not-found page included', async () => {
    // A document whose first script records what it finds.
    await session.navigate('data:text/html,<script>document.title = [window.__MORVANE_HOST__, window.__MORVANE__.metadata.currentWindow.label].join("/")</script>');
    assert.equal(await session.title(), 'true/main');
    await session.navigate('app://localhost/404.html');
    await loaded(session);
    assert.deepEqual(await invoke(session, 'plugin:window|title'), { value: TITLE });
    await session.navigate('app://localhost/');
    await loaded(session);
  });

  test('a double click on a drag region toggles maximize; a single click is refused', async () => {
    const [id] = windowIds(screen);
    await session.execute(`const region = document.createElement('div');
      region.id = 'drag'; region.setAttribute('data-morvane-drag-region', '');
      region.style.cssText = 'position:fixed;left:0;top:0;width:200px;height:60px;z-index:99999;background:#f0f';
      document.body.appendChild(region);
      window.__rejections = [];
      window.addEventListener('unhandledrejection', (e) => { window.__rejections.push(String(e.reason)); e.preventDefault(); });`);
    const region = await session.find('#drag');
    await session.click(region);
    const rejections = await waitFor(async () => {
      const list = await session.execute('return window.__rejections');
      return list.length > 0 && list;
    }, { what: 'the refusal' });
    assert.deepEqual(rejections, ['Command plugin:window|start_dragging not allowed by ACL']);
    assert.match(windowState(screen, id), /MAXIMIZED_HORZ/);

    const doubleClick = () => session.actions([{ type: 'pointer', id: 'mouse', parameters: { pointerType: 'mouse' }, actions: [
      { type: 'pointerMove', origin: 'viewport', x: 100, y: 30 },
      { type: 'pointerDown', button: 0 }, { type: 'pointerUp', button: 0 },
      { type: 'pointerDown', button: 0 }, { type: 'pointerUp', button: 0 }] }]);
    await doubleClick();
    await waitFor(() => !windowState(screen, id).includes('MAXIMIZED_HORZ'), { what: 'the restore' });
    assert.deepEqual(await invoke(session, 'plugin:window|is_maximized'), { value: false });
  });

  test('a resize of the window reaches a page listener', async () => {
    const [id] = windowIds(screen);
    await session.executeAsync(`const done = arguments[0]; const ns = window.__MORVANE__; window.__resizes = [];
      const handler = ns.registerCallback((event) => window.__resizes.push(event), false);
      ns.invoke('plugin:event|listen', { event: 'morvane://resize', target: { kind: 'window', label: 'main' }, handler }).then(done);`);
    screen.run('wmctrl', ['-i', '-r', id, '-b', 'remove,maximized_vert,maximized_horz']);
    screen.run('xdotool', ['windowsize', id, '640', '480']);
    const events = await waitFor(async () => {
      const list = await session.execute('return window.__resizes');
      return list.find((e) => e.payload.width === 640 && e.payload.height === 480) && list;
    }, { what: 'the resize event' });
    const last = events.at(-1);
    assert.equal(last.event, 'morvane://resize');
    assert.equal(last.windowLabel, 'main');
    assert.equal(typeof last.id, 'number');
    assert.deepEqual(clientGeometry(screen, id).width, 640);
  });
});

describe('window close', () => {
  test('a close-requested listener vetoes the close until it unlistens', async () => {
    const screen = await startDisplay();
    const session = await startSession(screen);
    try {
      await loaded(session);
      const [id] = await waitFor(() => windowIds(screen), { what: 'the window' });
      const listener = await session.executeAsync(`const done = arguments[0]; const ns = window.__MORVANE__; window.__closes = 0;
        const handler = ns.registerCallback(() => { window.__closes += 1; }, false);
        ns.invoke('plugin:event|listen', { event: 'morvane://close-requested', target: { kind: 'window', label: 'main' }, handler }).then(done);`);
      screen.run('wmctrl', ['-i', '-c', id]);
      await waitFor(async () => (await session.execute('return window.__closes')) === 1, { what: 'the close-requested event' });
      await sleep(300);
      assert.deepEqual(windowIds(screen), [id], 'the window stays');

      await invoke(session, 'plugin:event|unlisten', { event: 'morvane://close-requested', eventId: listener });
      screen.run('wmctrl', ['-i', '-c', id]);
      await waitFor(() => windowIds(screen).length === 0, { what: 'the window to close' });
    } finally {
      await session.end();
      await screen.stop();
    }
  });
});
