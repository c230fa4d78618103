// Pages that try to crash or fool the host, in the real application: odd request bodies from every
// kind of page, frames of other origins on both paths, and reloads with calls still in flight.
import assert from 'node:assert/strict';
import { createServer } from 'node:http';
import { after, afterEach, before, beforeEach, describe, test } from 'node:test';

import {
  TITLE, appPid, loaded, reload, startDisplay, startSession, waitFor, windowIds, windowState,
} from './harness.mjs';

// Arguments: the command and its payload (always both; the last argument is the driver's callback).
const INVOKE = `const done = arguments[arguments.length - 1];
  window.__MORVANE__.invoke(arguments[0], arguments[1])
    .then((value) => done({ value }), (error) => done({ error: String(error) }));`;

// Runs in any page: POSTs every kind of non-string body to both schemes, without the invoke key.
const PROBE = `async function probe() {
  const bodies = {
    emptyBlob: () => new Blob([]),
    jsonBlob: () => new Blob(['{}'], { type: 'application/json' }),
    formWithBlob: () => { const f = new FormData(); f.append('file', new Blob(['x'])); return f; },
    formWithText: () => { const f = new FormData(); f.append('a', 'b'); return f; },
    arrayBuffer: () => new ArrayBuffer(8),
    typedArray: () => new Uint8Array([1, 2, 3]),
    searchParams: () => new URLSearchParams('a=b'),
  };
  const targets = {
    ipc: ['ipc://localhost/plugin%3Awindow%7Ctitle', { 'morvane-callback': '1', 'morvane-error': '2' }],
    app: ['app://localhost/index.html', {}],
  };
  const results = {};
  for (const [target, [url, headers]] of Object.entries(targets)) {
    for (const [kind, body] of Object.entries(bodies)) {
      results[target + ' ' + kind] = await fetch(url, { method: 'POST', body: body(), headers })
        .then((r) => r.status, () => 'refused by the engine');
    }
  }
  return results;
}`;

// Runs in a frame of another origin: channel posts without the key, and an IPC call with a guessed
// one; tells the parent once sent.
const POSTS = `const handler = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.morvane;
    const send = (m) => handler && handler.postMessage(JSON.stringify(m));
    send({ callback: 900, error: 901, invokeKey: 'guessed' });
    send({ callback: 900, error: 901, cmd: 'plugin:window|internal_toggle_maximize', payload: {}, invokeKey: 'guessed' });
    send({ callback: 900, error: 901, cmd: 'plugin:window|internal_toggle_maximize', payload: {} });
    fetch('ipc://localhost/plugin%3Awindow%7Cinternal_toggle_maximize', { method: 'POST', body: '{}',
      headers: { 'Content-Type': 'application/json', 'morvane-callback': '900', 'morvane-error': '901', 'morvane-invoke-key': 'guessed' } })
      .then((r) => r.status, () => 'refused').then((status) => parent.postMessage({ posted: true, status }, '*'));`;

// A plain web server on loopback: the remote origin.
function startRemote() {
  const server = createServer((request, response) => {
    response.writeHead(200, { 'content-type': 'text/html' });
    const script = request.url === '/frame' ? `<script>${POSTS}</script>` : '';
    response.end(`<!doctype html><title>remote</title><p>remote page</p>${script}`);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

describe('hostile pages', () => {
  let screen;
  let session;
  let remote;
  let remoteUrl;
  let pid;

  const alive = async () => {
    assert.doesNotThrow(() => process.kill(pid, 0), 'the application process is still running');
    assert.equal(windowIds(screen).length, 1);
    await session.navigate('app://localhost/');
    await loaded(session);
    assert.deepEqual(await session.executeAsync(INVOKE, ['plugin:window|title', {}]), { value: TITLE });
  };

  before(async () => {
    remote = await startRemote();
    remoteUrl = `http://127.0.0.1:${remote.address().port}/`;
    screen = await startDisplay();
  });
  after(async () => {
    await screen.stop();
    remote.close();
  });
  // Each test has an application of its own, so that one that dies takes no other test with it.
  beforeEach(async () => {
    session = await startSession(screen);
    await loaded(session);
    pid = appPid(screen);
  });
  afterEach(async () => {
    await session?.end();
    await waitFor(() => windowIds(screen).length === 0, { what: 'the application to close' }).catch(() => {});
  });

  test('non-string bodies to both schemes, from the app page, a data: frame and a remote page', async () => {
    const fromApp = await session.executeAsync(`(${PROBE})().then(arguments[0]);`);
    for (const [name, status] of Object.entries(fromApp)) {
      // Without the key the body is never read: the missing header is the answer.
      assert.equal(status, name.startsWith('ipc') ? 400 : 200, name);
    }

    const fromFrame = await session.executeAsync(`const done = arguments[0];
      window.addEventListener('message', (e) => done(e.data), { once: true });
      const frame = document.createElement('iframe');
      frame.src = 'data:text/html,' + encodeURIComponent('<script>(' + ${JSON.stringify(PROBE)} + ')().then((r) => parent.postMessage(r, "*"));<\\/script>');
      document.body.appendChild(frame);`);
    assert.equal(Object.keys(fromFrame).length, 14);

    await session.navigate(remoteUrl);
    await loaded(session);
    const fromRemote = await session.executeAsync(`(${PROBE})().then(arguments[0]);`);
    assert.equal(Object.keys(fromRemote).length, 14);
    await alive();
  });

  test('a body beyond the cap is refused with a clear answer while other calls go on', async () => {
    const result = await session.executeAsync(`const done = arguments[0]; const ns = window.__MORVANE__;
      const started = performance.now();
      const big = ns.invoke('plugin:window|title', { pad: 'x'.repeat(20 * 1024 * 1024) }).then((v) => 'resolved', (e) => String(e));
      const small = [];
      for (let i = 0; i < 20; i += 1) small.push(ns.invoke('plugin:window|title').then(() => performance.now() - started));
      Promise.all([big, Promise.all(small)]).then(([big, times]) => done({ big, slowest: Math.max(...times), total: performance.now() - started }));`);
    console.log(`20 MiB body: refused after ${result.total.toFixed(0)} ms; small calls meanwhile answered within ${result.slowest.toFixed(0)} ms`);
    assert.equal(result.big, 'the request body is larger than 16 MiB');
    const fits = await session.executeAsync(INVOKE, ['plugin:window|title', { pad: 'x'.repeat(8 * 1024 * 1024) }]);
    assert.deepEqual(fits, { value: TITLE });
  });

  test('frames of other origins: keyless channel posts are never answered, their calls never run', async () => {
    const [id] = windowIds(screen);
    const before = windowState(screen, id);
    const result = await session.executeAsync(`const done = arguments[0]; const calls = [];
      // Answers meant for the frame would land here: the host answers into the top document.
      window._900 = () => calls.push('callback'); window._901 = (e) => calls.push('error: ' + e);
      const statuses = [];
      window.addEventListener('message', (e) => { if (e.data && e.data.posted) statuses.push(e.data.status); });
      for (const src of ['data:text/html,' + encodeURIComponent('<script>' + ${JSON.stringify(POSTS)} + '<\\/script>'), ${JSON.stringify(remoteUrl + 'frame')}]) {
        const frame = document.createElement('iframe');
        frame.src = src;
        document.body.appendChild(frame);
      }
      setTimeout(() => done({ calls, statuses }), 2000);`);
    assert.deepEqual(result.calls, [], 'nothing is answered to a page without the key');
    assert.equal(result.statuses.length, 2, 'both frames ran');
    // 400: a data: frame's origin is "null", no URL; 403: a wrong key.
    assert.ok(result.statuses.every((s) => s === 400 || s === 403 || s === 'refused'), JSON.stringify(result.statuses));
    assert.equal(windowState(screen, id), before, 'the window was not toggled');
  });

  test('images belong to their document: a reload drops them', async () => {
    await session.navigate('app://localhost/');
    await loaded(session);
    const made = await session.executeAsync(INVOKE, ['plugin:image|new', { rgba: [1, 2, 3, 4], width: 1, height: 1 }]);
    assert.equal(typeof made.value, 'number');
    await reload(session);
    assert.deepEqual(await session.executeAsync(INVOKE, ['plugin:image|size', { rid: made.value }]),
      { error: `resource id ${made.value} is invalid` });
    await alive();
  });

  test('listen calls still in flight when the document goes stay out of the next one', async () => {
    for (let round = 0; round < 20; round += 1) {
      // Listen calls still travelling when the document goes: sent just before and just after the
      // reload was asked for.
      await reload(session, `const ns = window.__MORVANE__;
        const listen = () => {
          for (let i = 0; i < 30; i += 1) {
            const handler = ns.registerCallback(() => {}, false);
            ns.invoke('plugin:event|listen', { event: 'late-listener', handler }).catch(() => {});
          }
        };
        listen();
        setTimeout(listen, 0);`);
      const stray = await session.execute(`const l = window.__MORVANE_LISTENERS__ || {};
        return Object.keys(l['late-listener'] || {}).length;`);
      assert.equal(stray, 0, `round ${round}: an old document's listener reached the new one`);
    }
    await alive();
  });
});
