// A long run in the real application: many reloads with invocations in flight, a burst of
// invocations, and the drawers opened and closed many times. It prints what it measured (time, answers
// and resident memory of the host) and fails only if the host does not survive.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { TITLE, appPid, loaded, reload, rssMiB, startDisplay, startSession, waitFor, windowIds } from './harness.mjs';

const RELOADS = 1000;
const BURST = 10000;
const DRAWER_CYCLES = 100;

let screen;
let session;
let pid;
const figures = [];

function record(step, started) {
  const took = started === undefined ? '' : `${((Date.now() - started) / 1000).toFixed(1)} s, `;
  const line = `${step}: ${took}host RSS ${rssMiB(pid)} MiB`;
  figures.push(line);
  console.log(`soak ${line}`);
}

before(async () => {
  screen = await startDisplay();
  session = await startSession(screen);
  await session.setTimeouts({ script: 600000 });
  await loaded(session);
  pid = appPid(screen);
  record('start');
});

after(async () => {
  console.log(`soak figures:\n  ${figures.join('\n  ')}`);
  await session?.end();
  await screen?.stop();
});

test(`${RELOADS} reloads with invocations in flight`, async () => {
  const started = Date.now();
  for (let i = 1; i <= RELOADS; i += 1) {
    await reload(session, `const ns = window.__MORVANE__;
      for (let j = 0; j < 5; j += 1) {
        ns.invoke('plugin:window|title').catch(() => {});
        ns.invoke('plugin:image|new', { rgba: [1, 2, 3, 4], width: 1, height: 1 }).catch(() => {});
        ns.invoke('plugin:event|listen', { event: 'soak', handler: ns.registerCallback(() => {}, false) }).catch(() => {});
      }`);
    if (i % 250 === 0) record(`${i} reloads`, started);
  }
});

test(`a burst of ${BURST} invocations`, async () => {
  const started = Date.now();
  const result = await session.executeAsync(`const done = arguments[0]; const ns = window.__MORVANE__;
    const calls = [];
    for (let i = 0; i < ${BURST}; i += 1) calls.push(ns.invoke('plugin:window|title').then((t) => t === ${JSON.stringify(TITLE)}, () => false));
    Promise.all(calls).then((answers) => done(answers.filter(Boolean).length));`);
  record(`burst (${result} of ${BURST} answered right)`, started);
});

test(`${DRAWER_CYCLES} drawer open/close cycles`, async () => {
  // The drawers belong to the narrow layout.
  const [id] = windowIds(screen);
  screen.run('wmctrl', ['-i', '-r', id, '-b', 'remove,maximized_vert,maximized_horz']);
  screen.run('xdotool', ['windowsize', id, '800', '600']);
  await waitFor(async () => (await session.execute('return window.innerWidth')) <= 800, { what: 'the narrow layout' });
  const started = Date.now();
  const cycles = await session.executeAsync(`const done = arguments[0];
    const button = (name) => [...document.querySelectorAll('button')].find((b) => b.textContent.trim() === name);
    const until = (check) => new Promise((resolve, reject) => {
      const end = Date.now() + 5000;
      const poll = () => (check() ? resolve() : Date.now() > end ? reject(new Error('the drawer did not move')) : setTimeout(poll, 10));
      poll();
    });
    (async () => {
      let count = 0;
      for (; count < ${DRAWER_CYCLES}; count += 1) {
        button('Open sidebar').click();
        await until(() => button('Close sidebar'));
        button('Close sidebar').click();
        await until(() => !document.querySelector('[role=dialog]'));
      }
      return count;
    })().then(done, (e) => done(String(e)));`);
  record(`drawer cycles: ${cycles}`, started);
});

test('the host is still up and answering; memory after it settled', async () => {
  await session.navigate('app://localhost/');
  await loaded(session);
  await new Promise((resolve) => setTimeout(resolve, 3000));
  record('settled');
  assert.doesNotThrow(() => process.kill(pid, 0));
  const title = await session.executeAsync(`const done = arguments[0]; window.__MORVANE__.invoke('plugin:window|title').then(done, (e) => done(String(e)));`);
  assert.equal(title, TITLE);
});
