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

  const rounds = Number(sequentialText);
  const times = await session.executeAsync(`const [rounds] = arguments; const done = arguments[arguments.length - 1];
    const ns = window.__MORVANE__;
    const url = ns.schemeUrl('bench', 'ipc');
    const invokeTimes = [], fetchTimes = [], postTimes = [];
    // The same request as an invocation's, with a key the host drops before any work.
    const post = () => fetch(ns.schemeUrl('plugin:app|name', 'ipc'), { method: 'POST', body: '{}', headers: {
      'Content-Type': 'application/json', 'morvane-invoke-key': 'x', 'morvane-callback': '1', 'morvane-error': '2' } });
    (async () => {
      for (let i = 0; i < 50; i++) { await ns.invoke('plugin:app|name'); await fetch(url); }  // warm-up
      for (let i = 0; i < rounds; i++) {
        let t = performance.now();
        await ns.invoke('plugin:app|name');
        invokeTimes.push(performance.now() - t);
        t = performance.now();
        const r = await fetch(url);
        await r.text();
        fetchTimes.push(performance.now() - t);
        t = performance.now();
        await (await post()).text();
        postTimes.push(performance.now() - t);
      }
      done({ invokeTimes, fetchTimes, postTimes });
    })().catch((e) => done({ error: String(e) }));`, [rounds]);
  if (times.error) throw new Error(times.error);
  const invokeMedian = quantile(times.invokeTimes, 0.5);
  const fetchMedian = quantile(times.fetchTimes, 0.5);
  console.log(`ipc round trip, ${rounds} sequential invocations of plugin:app|name:`);
  console.log(`  invoke      median ${ms(invokeMedian)}  p99 ${ms(quantile(times.invokeTimes, 0.99))}`);
  console.log(`  bare fetch  median ${ms(fetchMedian)}  p99 ${ms(quantile(times.fetchTimes, 0.99))}`);
  const mean = (values) => values.reduce((a, b) => a + b, 0) / values.length;
  console.log(`  (the page's clock counts whole milliseconds; means: invoke ${ms(mean(times.invokeTimes))}, bare fetch ${ms(mean(times.fetchTimes))},`);
  console.log(`   a POST shaped like an invocation that the host drops at once ${ms(mean(times.postTimes))})`);
  console.log(`  ratio of medians ${(invokeMedian / fetchMedian).toFixed(2)}x, of means ${(mean(times.invokeTimes) / mean(times.fetchTimes)).toFixed(2)}x (target at most 1.2x)`);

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
