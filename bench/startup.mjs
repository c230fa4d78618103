// Process start to the start page's load-finished: the application against the minimal WebKitGTK
// program, alternating, in the same run. Prints medians and the ratio (target: at most 1.1x).
// usage: node bench/startup.mjs APP MINIMAL [runs]
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { performance } from 'node:perf_hooks';

import { startDisplay } from '../tests/e2e/harness.mjs';

const [app, minimal, runsText = '15'] = process.argv.slice(2);
const runs = Number(runsText);

function timeToLoad(binary, env) {
  return new Promise((resolve, reject) => {
    const started = performance.now();
    const child = spawn(binary, [], { env, stdio: ['ignore', 'ignore', 'pipe'] });
    let seen = '';
    child.stderr.on('data', (chunk) => {
      seen += chunk;
      if (seen.includes('page loaded')) {
        const elapsed = performance.now() - started;
        child.kill('SIGKILL');
        resolve(elapsed);
      }
    });
    child.on('error', reject);
    setTimeout(() => { child.kill('SIGKILL'); reject(new Error(`${binary}: no load within 30 s`)); }, 30000);
  });
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const screen = await startDisplay();
const data = mkdtempSync(join(tmpdir(), 'morvane-bench-'));
const env = { ...process.env, ...screen.env, XDG_DATA_HOME: data, MORVANE_LOG: 'debug' };
const results = { app: [], minimal: [] };
try {
  await timeToLoad(app, env);  // warm the file cache once for each
  await timeToLoad(minimal, env);
  for (let i = 0; i < runs; i += 1) {
    results.app.push(await timeToLoad(app, env));
    results.minimal.push(await timeToLoad(minimal, env));
  }
} finally {
  await screen.stop();
  rmSync(data, { recursive: true, force: true });
}
const a = median(results.app);
const m = median(results.minimal);
console.log(`start to load-finished, median of ${runs}: application ${a.toFixed(0)} ms, minimal WebKitGTK program ${m.toFixed(0)} ms`);
console.log(`ratio ${(a / m).toFixed(2)}x (target at most 1.1x)`);
