// Invocations over the engine's direct line (the web-process extension's link) in the real
// application: the same answers as the IPC scheme, the caller judged by the frame that sent the call,
// exact bytes, nothing answered into a newer document, and the fall back to the IPC scheme.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import { TITLE, loaded, startDisplay, startSession, waitFor } from './harness.mjs';

// Runs invocations with window.fetch counted, so the test sees which path carried them.
const INVOKE_COUNTING_FETCHES = `const [calls] = arguments; const done = arguments[arguments.length - 1];
  const ns = window.__MORVANE__; const realFetch = window.fetch; let fetches = 0;
  // Only fetches to the IPC scheme count: the dashboard may fetch its own files meanwhile.
  const toIpc = (input) => ['ipc:', 'http://ipc.localhost', 'https://ipc.localhost']
    .some((prefix) => (input instanceof Request ? input.url : String(input)).startsWith(prefix));
  window.fetch = function (input) { if (toIpc(input)) fetches += 1; return realFetch.apply(this, arguments); };
  (async () => {
    const results = [];
    for (const [cmd, payload] of calls)
      results.push(await ns.invoke(cmd, payload).then((value) => ({ value }), (error) => ({ error: String(error) })));
    window.fetch = realFetch;
    done({ results, fetches });
  })();`;

const ACL = (cmd) => ({ error: `Command ${cmd} not allowed by ACL` });

describe('invocations over the direct line', () => {
  let screen;
  let session;
  before(async () => {
    screen = await startDisplay();
    session = await startSession(screen);
    await session.setTimeouts({ script: 60000 });
    await loaded(session);
  });
  after(async () => {
    await session?.end();
    await screen.stop();
  });

  test('carry invocations with the same answers as the IPC scheme, without a request on it', async () => {
    const run = await session.executeAsync(INVOKE_COUNTING_FETCHES, [[
      ['plugin:window|title', {}],
      ['plugin:path|join', { paths: ['dåta', '✓'] }],
      ['plugin:window|set_title', { value: 'x' }],
      ['plugin:tray|new', {}],
      ['window|title', {}],
    ]]);
    assert.deepEqual(run, {
      results: [{ value: TITLE }, { value: 'dåta/✓' }, ACL('plugin:window|set_title'), ACL('plugin:tray|new'),
        { error: 'Command window|title not found' }],
      fetches: 0,
    });
  });

  test('a malformed call on the link is refused with a TypeError and leaves the line working', async () => {
    const refusals = await session.executeAsync(`const done = arguments[0]; const link = window.__MORVANE_LINK__;
      const url = window.__MORVANE__.schemeUrl('plugin:app|name', 'ipc');
      const sparse = []; sparse.length = 1e9;
      const calls = [[], [1, [], '', () => {}], [url, {}, '', () => {}], [url, [7], '', () => {}], [url, sparse, '', () => {}],
                     [url, [], {}, () => {}], [url, [], '', 'not a function']];
      const names = calls.map((args) => { try { link(...args); return 'accepted'; } catch (e) { return e.name; } });
      window.__MORVANE__.invoke('plugin:window|title').then((title) => done({ names, title }), (e) => done({ names, error: String(e) }));`);
    assert.deepEqual(refusals, { names: Array(7).fill('TypeError'), title: TITLE });
  });

  test('binary bodies and answers round-trip exactly', async () => {
    // Every byte value in the pixels; the PNG itself goes up as a byte view that starts mid-buffer.
    const result = await session.executeAsync(`const done = arguments[0]; const ns = window.__MORVANE__;
      const canvas = Object.assign(document.createElement('canvas'), { width: 16, height: 16 });
      const context = canvas.getContext('2d');
      const pixels = context.createImageData(16, 16);
      for (let i = 0; i < 256; i++) pixels.data.set([i, 255 - i, (i * 7) & 255, 255], i * 4);
      context.putImageData(pixels, 0, 0);
      canvas.toBlob(async (blob) => {
        const png = new Uint8Array(await blob.arrayBuffer());
        const padded = new Uint8Array(png.length + 10);
        padded.set(png, 3);
        try {
          const rid = await ns.invoke('plugin:image|from_bytes', padded.subarray(3, 3 + png.length));
          const rgba = await ns.invoke('plugin:image|rgba', { rid });
          await ns.invoke('plugin:resources|close', { rid });
          done({ isBuffer: rgba instanceof ArrayBuffer, same: rgba.byteLength === pixels.data.length &&
                 new Uint8Array(rgba).every((b, i) => b === pixels.data[i]) });
        } catch (e) { done({ error: String(e) }); }
      }, 'image/png');`);
    assert.deepEqual(result, { isBuffer: true, same: true });
  });

  test('a call is judged by the frame that sent it, not by the page that holds the link', async () => {
    // A frame of the app's own document borrows the link of a frame with another document: the
    // call carries the real key, yet the host sees the other frame and refuses the granted command.
    const borrowed = await session.executeAsync(`const done = arguments[0]; const ns = window.__MORVANE__;
      const frame = document.createElement('iframe');
      frame.srcdoc = '<p>child</p>';
      frame.onload = async () => {
        const own = window.__MORVANE_LINK__;
        window.__MORVANE_LINK__ = frame.contentWindow.__MORVANE_LINK__;
        const viaChild = await ns.invoke('plugin:window|title').then((value) => ({ value }), (e) => ({ error: String(e) }));
        window.__MORVANE_LINK__ = own;
        frame.remove();
        const viaTop = await ns.invoke('plugin:window|title').then((value) => ({ value }), (e) => ({ error: String(e) }));
        done({ viaChild, viaTop });
      };
      document.body.appendChild(frame);`);
    assert.deepEqual(borrowed, { viaChild: ACL('plugin:window|title'), viaTop: { value: TITLE } });

    // A document of another origin in the top frame has the bridge scripts and the key, and is refused.
    await session.navigate('data:text/html,<title>remote</title>');
    const remote = await session.executeAsync(INVOKE_COUNTING_FETCHES, [[['plugin:window|title', {}]]]);
    assert.deepEqual(remote, { results: [ACL('plugin:window|title')], fetches: 0 });
    await session.navigate('app://localhost/');
    await loaded(session);
  });

  test('a reload with invocations in flight answers nothing into the new document', async () => {
    // Decoding a large image runs on the host's workers, so answers arrive well after the calls. The
    // same calls without a reload show that answers do reach callbacks of these ids.
    const CALLS = 16;
    const prepare = `window.__png = await new Promise((resolve) => {
        const canvas = Object.assign(document.createElement('canvas'), { width: 2048, height: 2048 });
        canvas.getContext('2d').fillRect(0, 0, 2048, 2048);
        canvas.toBlob((blob) => blob.arrayBuffer().then((b) => resolve(new Uint8Array(b))), 'image/png');
      });`;
    const fire = `for (let i = 0; i < ${CALLS}; i++)
        window.__MORVANE__.send({ cmd: 'plugin:image|from_bytes', callback: id, error: id + 1, payload: window.__png, options: {} });`;
    const control = await session.executeAsync(`const [id] = arguments; const done = arguments[arguments.length - 1];
      (async () => {
        ${prepare}
        const rids = [];
        for (const target of [id, id + 1])
          Object.defineProperty(window, '_' + target, { configurable: true, value: (value) => rids.push(value) });
        const started = performance.now();
        ${fire}
        const timer = setInterval(() => {
          if (rids.length < ${CALLS}) return;
          clearInterval(timer);
          done({ rids, elapsed: performance.now() - started });
        }, 10);
      })();`, [1000]);
    assert.equal(control.rids.length, CALLS);
    assert.ok(control.rids.every((rid) => typeof rid === 'number'), JSON.stringify(control.rids));

    const sentAt = await session.executeAsync(`const [id] = arguments; const done = arguments[arguments.length - 1];
      (async () => {
        ${prepare}
        ${fire}
        done(Date.now());
        location.reload();
      })();`, [2000]);
    // While the old document unloads, the driver refuses scripts; that only means "not yet".
    await waitFor(() => session.execute('return window.__png === undefined && !!window.__MORVANE__').catch(() => false),
      { interval: 5, what: 'the new document' });
    const trapsAt = await session.execute(`window.__late = [];
      for (const id of [2000, 2001, 1000, 1001])
        Object.defineProperty(window, '_' + id, { configurable: true, value: (value) => window.__late.push(value) });
      return Date.now();`);
    // Wait out the slowest answer the control saw, and then some.
    await new Promise((resolve) => setTimeout(resolve, Math.max(1000, 3 * control.elapsed)));
    assert.deepEqual(await session.execute('return window.__late'), []);

    const lastRid = Math.max(...control.rids) + CALLS;
    await session.executeAsync(`const [first, last] = arguments; const done = arguments[arguments.length - 1];
      const ns = window.__MORVANE__; const all = [];
      for (let rid = first; rid <= last; rid++) all.push(ns.invoke('plugin:resources|close', { rid }).catch(() => null));
      Promise.all(all).then(() => done());`, [Math.min(...control.rids), lastRid]);
    // Not a pass condition: tells whether answers were still under way when the traps were set.
    console.log(`# control answers took ${control.elapsed.toFixed(0)} ms; traps set ${trapsAt - sentAt} ms after the calls`);
  });
});

describe('when the direct line fails', () => {
  let screen;
  let session;
  before(async () => {
    screen = await startDisplay();
    // The host takes no invocations over the direct line: the link's first call fails.
    session = await startSession(screen, { MORVANE_IPC: 'scheme' });
    await loaded(session);
  });
  after(async () => {
    await session?.end();
    await screen.stop();
  });

  test('invocations fall back to the IPC scheme, every one after the first failure too', async () => {
    const run = await session.executeAsync(INVOKE_COUNTING_FETCHES, [[
      ['plugin:window|title', {}],
      ['plugin:window|set_title', { value: 'x' }],
      ['plugin:path|join', { paths: ['a', 'b'] }],
    ]]);
    assert.deepEqual(run, {
      results: [{ value: TITLE }, ACL('plugin:window|set_title'), { value: 'a/b' }],
      fetches: 3,
    });
  });
});
