// Runs a Windows executable under Wine beside the stand-in WebView2 loader, with a script for the
// fake runtime, and reads back the record of every call the executable made.
import assert from 'node:assert/strict';
import { spawn, spawnSync } from 'node:child_process';
import { copyFileSync, existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { basename, dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { tmpdir } from 'node:os';
import { setTimeout as sleep } from 'node:timers/promises';

const STANDIN = process.env.MORVANE_WV2_STANDIN;  // the stand-in WebView2Loader.dll

const WINE_SERVER = join(dirname(fileURLToPath(import.meta.url)), '..', 'windows', 'wine-server.sh');

// A virtual screen for the whole test file, and a fresh wineserver for WINEPREFIX so that Wine's
// desktop opens on this screen.
export async function startScreen() {
  if (!process.env.WINEPREFIX) throw new Error('WINEPREFIX must name the Wine prefix of this build');
  let number = 700 + Math.floor(Math.random() * 200);
  while (existsSync(`/tmp/.X11-unix/X${number}`) || existsSync(`/tmp/.X${number}-lock`)) number += 1;
  const display = `:${number}`;
  const xvfb = spawn('Xvfb', [display, '-screen', '0', '1280x800x24', '-nolisten', 'tcp'], { stdio: 'ignore' });
  for (let i = 0; i < 100 && !existsSync(`/tmp/.X11-unix/X${number}`); i += 1) await sleep(100);
  spawnSync('bash', [WINE_SERVER, 'restart'], { stdio: 'ignore', env: { ...process.env, DISPLAY: display } });
  return { display, async stop() { xvfb.kill(); } };
}

// Runs `exe` in a fresh folder. The stand-in goes beside it (loader: 'beside'), nowhere ('none'),
// or only into the current folder, with the executable in a subfolder ('current-folder').
// Resolves the exit code, the error stream and the record (one object per call, in call order).
export async function runWithStandin(wine, exe, { script = {}, loader = 'beside', env = {}, timeout = 60000 } = {}) {
  const folder = mkdtempSync(join(tmpdir(), 'morvane-wv2-'));
  try {
    const exeFolder = loader === 'current-folder' ? join(folder, 'app') : folder;
    mkdirSync(exeFolder, { recursive: true });
    copyFileSync(exe, join(exeFolder, basename(exe)));
    if (loader !== 'none') copyFileSync(STANDIN, join(folder, 'WebView2Loader.dll'));
    writeFileSync(join(folder, 'script.json'), JSON.stringify(script));
    const command = loader === 'current-folder' ? `app\\${basename(exe)}` : basename(exe);
    const child = spawn('wine', [command], {
      cwd: folder,
      env: { ...process.env, WINEDEBUG: '-all', DISPLAY: wine.display, MORVANE_WV2_SCRIPT: 'script.json', MORVANE_WV2_RECORD: 'record.jsonl', ...env },
      stdio: ['ignore', 'ignore', 'pipe'],
    });
    let stderr = '';
    child.stderr.on('data', (d) => { stderr += d; });
    const timer = setTimeout(() => child.kill('SIGKILL'), timeout);
    const code = await new Promise((resolve) => child.on('exit', (c) => resolve(c)));
    clearTimeout(timer);
    const recordFile = join(folder, 'record.jsonl');
    const record = existsSync(recordFile)
      ? readFileSync(recordFile, 'utf8').split('\n').filter(Boolean).map((line) => JSON.parse(line))
      : [];
    return { code, stderr, record };
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

export const calls = (record, name) => record.filter((entry) => entry.call === name);
export const indexOf = (record, name) => record.findIndex((entry) => entry.call === name);
export const bodyOf = (response) => Buffer.from(response.body, 'base64');

// A creation failure: exit 101, one "Failed to setup app: " line matching `pattern`, no navigation.
export function expectCreationFailure({ code, stderr, record }, pattern) {
  assert.equal(code, 101, stderr);
  const lines = stderr.split(/\r?\n/).filter(Boolean);
  assert.equal(lines.length, 1, stderr);
  assert.match(lines[0], /^Failed to setup app: /);
  assert.match(lines[0], pattern);
  assert.equal(calls(record, 'Navigate').length, 0);
}
