// Command-bridge figures, all measured in one run:
//  - the engine's fastest channel, by a minimal program of ours (bench/invoke_floor.cpp), before and
//    after the application so that drift on a shared machine shows;
//  - the application's invoke over the direct line (today's default) and over the IPC scheme (a POST,
//    the previous transport and the fallback), alternating block by block.
// Sequential round trips as medians and p99 of blocks of ten (the page clock ticks in whole
// milliseconds), then a burst of concurrent calls with host and web-process CPU per call and the
// host's memory around it. Prints figures only; the targets are shown beside them.
// usage: node bench/ipc_bench.mjs APP FLOOR EXTENSION_FOLDER [sequential=2000] [burst=10000]
import { spawn } from 'node:child_process';
import { readFileSync, readdirSync, readlinkSync } from 'node:fs';
import { resolve } from 'node:path';
import { createInterface } from 'node:readline';

const [app, floorBinary, extensionFolder, sequentialText = '2000', burstText = '10000'] = process.argv.slice(2);
process.env.MORVANE_APP = resolve(app);
const { startDisplay, startSession, waitFor } = await import('../tests/e2e/harness.mjs');
const rounds = Number(sequentialText);
const burst = Number(burstText);

const quantile = (values, q) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
};
const median = (values) => quantile(values, 0.5);
const ms = (value) => `${value.toFixed(3)} ms`;
const pad = (text, width) => text.padEnd(width);

// Processes: the one running a binary, its web process, CPU seconds and memory.
function pidOf(binary) {
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      if (readlinkSync(`/proc/${entry}/exe`) === binary) return Number(entry);
    } catch { /* gone or not ours */ }
  }
  return null;
}
function statFields(pid) {
  const text = readFileSync(`/proc/${pid}/stat`, 'utf8');
  const close = text.lastIndexOf(')');
  return { comm: text.slice(text.indexOf('(') + 1, close), rest: text.slice(close + 2).split(' ') };
}
function webProcessOf(parent) {
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const { comm, rest } = statFields(entry);
      if (Number(rest[1]) === parent && comm.startsWith('WebKitWebProces')) return Number(entry);
    } catch { /* gone */ }
  }
  return null;
}
const TICKS = 100;
const cpuSeconds = (pid) => {
  const { rest } = statFields(pid);
  return (Number(rest[11]) + Number(rest[12])) / TICKS;  // utime + stime
};
const rssMiB = (pid) => Number(/VmRSS:\s+(\d+)/.exec(readFileSync(`/proc/${pid}/status`, 'utf8'))[1]) / 1024;

async function withCpu(pids, work) {
  const before = pids.map(cpuSeconds);
  const result = await work();
  const used = pids.map((pid, i) => cpuSeconds(pid) - before[i]);
  return { result, used };
}
const perCall = (seconds, calls) => `${((seconds * 1e6) / calls).toFixed(0)} us`;

// The minimal program, driven over its standard input.
async function measureFloor(screen) {
  const child = spawn(floorBinary, [extensionFolder], { env: { ...process.env, ...screen.env }, stdio: ['pipe', 'pipe', 'inherit'] });
  const lines = createInterface({ input: child.stdout })[Symbol.asyncIterator]();
  const next = async () => JSON.parse((await lines.next()).value);
  const ask = async (command) => {
    child.stdin.write(command + '\n');
    const answer = await next();
    if (answer && answer.error) throw new Error(answer.error);
    return answer;
  };
  try {
    await next();  // ready
    const web = await waitFor(() => webProcessOf(child.pid), { what: 'the minimal program\'s web process' });
    const samples = await ask(`seq ${rounds}`);
    const { result, used } = await withCpu([child.pid, web], () => ask(`burst ${burst}`));
    return { samples, burst: result, hostCpu: used[0], webCpu: used[1] };
  } finally {
    child.kill();
  }
}

const screen = await startDisplay();
const floors = [await measureFloor(screen)];
const session = await startSession(screen);
let appFigures;
try {
  await session.setTimeouts({ script: 600000 });
  await waitFor(async () => (await session.execute('return document.readyState')) === 'complete', { what: 'the load' });
  const host = pidOf(process.env.MORVANE_APP);
  const web = await waitFor(() => webProcessOf(host), { what: 'the application\'s web process' });

  const times = await session.executeAsync(`const [rounds] = arguments; const done = arguments[arguments.length - 1];
    const ns = window.__MORVANE__;
    const link = window.__MORVANE_LINK__;
    // Without the link the sender posts on the IPC scheme, exactly as before the direct line existed.
    const overScheme = () => { window.__MORVANE_LINK__ = undefined; const p = ns.invoke('plugin:app|name'); window.__MORVANE_LINK__ = link; return p; };
    const kinds = { direct: () => ns.invoke('plugin:app|name'), scheme: overScheme };
    const samples = { direct: [], scheme: [] };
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

  const runBurst = (overScheme) => withCpu([host, web], () => session.executeAsync(`const [count, overScheme] = arguments;
    const done = arguments[arguments.length - 1];
    const ns = window.__MORVANE__; const link = window.__MORVANE_LINK__;
    if (overScheme) window.__MORVANE_LINK__ = undefined;
    const t = performance.now();
    const all = [];
    for (let i = 0; i < count; i++) all.push(ns.invoke('plugin:app|name'));
    window.__MORVANE_LINK__ = link;
    Promise.allSettled(all).then((settled) => done({
      elapsed: performance.now() - t,
      fulfilled: settled.filter((s) => s.status === 'fulfilled').length,
    }));`, [burst, overScheme]));
  const rssBefore = rssMiB(host);
  const directBurst = await runBurst(false);
  const rssAfter = rssMiB(host);
  await new Promise((r) => setTimeout(r, 2000));
  const rssSettled = rssMiB(host);
  const schemeBurst = await runBurst(true);
  appFigures = { times, directBurst, schemeBurst, rssBefore, rssAfter, rssSettled };
} finally {
  await session.end();
}
floors.push(await measureFloor(screen));
await screen.stop();

const { times, directBurst, schemeBurst, rssBefore, rssAfter, rssSettled } = appFigures;
const floorSamples = floors.flatMap((f) => f.samples);
const floorBurst = floors.reduce((sum, f) => sum + f.burst, 0) / floors.length;
const floorHost = floors.reduce((sum, f) => sum + f.hostCpu, 0) / floors.length;
const floorWeb = floors.reduce((sum, f) => sum + f.webCpu, 0) / floors.length;
const row = (name, samples, elapsed, hostCpu, webCpu) =>
  console.log(`  ${pad(name, 44)} ${pad(ms(median(samples)), 10)} ${pad(ms(quantile(samples, 0.99)), 10)} ` +
              `${pad(ms(elapsed), 12)} ${pad(perCall(hostCpu, burst), 8)} ${perCall(webCpu, burst)}`);
console.log(`page-to-host invocations: ${rounds} sequential (per call, from blocks of ten), then ${burst} concurrent`);
console.log(`  ${pad('mechanism', 44)} ${pad('median', 10)} ${pad('p99', 10)} ${pad('burst', 12)} ${pad('host CPU', 8)} web CPU (per call)`);
row('engine floor: user message, minimal program', floorSamples, floorBurst, floorHost, floorWeb);
row('invoke over the direct line (default)', times.direct, directBurst.result.elapsed, directBurst.used[0], directBurst.used[1]);
row('invoke over the IPC scheme (POST, fallback)', times.scheme, schemeBurst.result.elapsed, schemeBurst.used[0], schemeBurst.used[1]);
console.log(`  floor runs before/after the application: medians ${floors.map((f) => ms(median(f.samples))).join(' / ')}, ` +
            `bursts ${floors.map((f) => ms(f.burst)).join(' / ')}`);
console.log(`  fulfilled: direct ${directBurst.result.fulfilled}, scheme ${schemeBurst.result.fulfilled} of ${burst}`);
const ratio = (a, b) => `${(a / b).toFixed(2)}x`;
console.log(`  direct / floor, sequential medians: ${ratio(median(times.direct), median(floorSamples))} (target at most 1.3x)`);
console.log(`  direct / IPC scheme, sequential medians: ${ratio(median(times.direct), median(times.scheme))} (target at most 0.5x)`);
console.log(`  direct / floor, burst: ${ratio(directBurst.result.elapsed, floorBurst)} (target at most 1.3x)`);
console.log(`  host memory (RSS) around the direct burst: before ${rssBefore.toFixed(1)} MiB, after ${rssAfter.toFixed(1)} MiB, ` +
            `2 s later ${rssSettled.toFixed(1)} MiB (target: flat)`);
