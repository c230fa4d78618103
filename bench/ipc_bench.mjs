// Command-bridge figures from inside the page of the real application:
//  - round trip of a cheap granted command, sequentially, against a bare fetch to a trivial handler
//    (the 405 answer) on the same scheme, alternating in the same run;
//  - a burst of concurrent invocations: time until all have settled, and the host's memory around it.
// Prints figures only. usage: node bench/ipc_bench.mjs APP [sequential=2000] [burst=10000]
import { readFileSync, readdirSync, readlinkSync } from 'node:fs';
import { resolve } from 'node:path';

const [app, sequentialText = '2000', burstText = '10000'] = process.argv.slice(2);
process.env.MORVANE_APP = resolve(app);
const { startDisplay, startSession, waitFor } = await import('../tests/e2e/harness.mjs');

const quantile = (values, q) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
};
const ms = (value) => `${value.toFixed(3)} ms`;

// The host process: the one running the application binary (started by the driver).
function hostPid() {
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      if (readlinkSync(`/proc/${entry}/exe`) === process.env.MORVANE_APP) return Number(entry);
    } catch { /* gone or not ours */ }
  }
  return null;
}
const rssMiB = (pid) => Number(/VmRSS:\s+(\d+)/.exec(readFileSync(`/proc/${pid}/status`, 'utf8'))[1]) / 1024;

const screen = await startDisplay();
const session = await startSession(screen);
try {
  await session.setTimeouts({ script: 600000 });
  await waitFor(async () => (await session.execute('return document.readyState')) === 'complete', { what: 'the load' });

  // The page's clock counts whole milliseconds, so each sample is the mean of a block of ten
  // sequential calls; the three kinds alternate block by block.
  const rounds = Number(sequentialText);
  const times = await session.executeAsync(`const [rounds] = arguments; const done = arguments[arguments.length - 1];
    const ns = window.__MORVANE__;
    const url = ns.schemeUrl('bench', 'ipc');
    // The same request as an invocation's, with a key the host drops before any work.
    const post = () => fetch(ns.schemeUrl('plugin:app|name', 'ipc'), { method: 'POST', body: '{}', headers: {
      'Content-Type': 'application/json', 'morvane-invoke-key': 'x', 'morvane-callback': '1', 'morvane-error': '2' } });
    const kinds = {
      invoke: () => ns.invoke('plugin:app|name'),
      fetch: () => fetch(url).then((r) => r.text()),
      post: () => post().then((r) => r.text()),
    };
    const samples = { invoke: [], fetch: [], post: [] };
    (async () => {
      for (let i = 0; i < 50; i++) for (const run of Object.values(kinds)) await run();  // warm-up
      for (let block = 0; block < rounds / 10; block++) {
        for (const [name, run] of Object.entries(kinds)) {
          const t = performance.now();
          for (let i = 0; i < 10; i++) await run();
          samples[name].push((performance.now() - t) / 10);
        }
      }
      done(samples);
    })().catch((e) => done({ error: String(e) }));`, [rounds]);
  if (times.error) throw new Error(times.error);
  const line = (values) => `median ${ms(quantile(values, 0.5))}  p99 ${ms(quantile(values, 0.99))}`;
  console.log(`ipc round trip, ${rounds} sequential invocations of plugin:app|name (per call, from blocks of ten):`);
  console.log(`  invoke                                     ${line(times.invoke)}`);
  console.log(`  bare fetch to the 405 answer               ${line(times.fetch)}`);
  console.log(`  POST shaped like an invocation, dropped    ${line(times.post)}`);
  console.log(`  invoke / bare fetch, medians: ${(quantile(times.invoke, 0.5) / quantile(times.fetch, 0.5)).toFixed(2)}x (target at most 1.2x)`);

  const pid = hostPid();
  const burst = Number(burstText);
  const before = pid ? rssMiB(pid) : NaN;
  const result = await session.executeAsync(`const [count] = arguments; const done = arguments[arguments.length - 1];
    const ns = window.__MORVANE__;
    const t = performance.now();
    const all = [];
    for (let i = 0; i < count; i++) all.push(ns.invoke('plugin:app|name'));
    Promise.allSettled(all).then((settled) => done({
      elapsed: performance.now() - t,
      fulfilled: settled.filter((s) => s.status === 'fulfilled').length,
    }));`, [burst]);
  const after = pid ? rssMiB(pid) : NaN;
  console.log(`burst of ${burst} concurrent invocations: all settled in ${ms(result.elapsed)} (${result.fulfilled} fulfilled; target under 1000 ms)`);
  console.log(`  host memory (RSS) before ${before.toFixed(1)} MiB, after ${after.toFixed(1)} MiB`);
  const bare = await session.executeAsync(`const [count] = arguments; const done = arguments[arguments.length - 1];
    const url = window.__MORVANE__.schemeUrl('bench', 'ipc');
    const t = performance.now();
    const all = [];
    for (let i = 0; i < count; i++) all.push(fetch(url).then((r) => r.text()));
    Promise.allSettled(all).then(() => done({ elapsed: performance.now() - t }));`, [burst]);
  console.log(`  the same burst of bare fetches to the 405 answer: ${ms(bare.elapsed)} (the engine's own floor)`);
} finally {
  await session.end();
  await screen.stop();
}
