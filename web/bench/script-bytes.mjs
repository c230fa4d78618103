// Prints the bytes of script the start page loads, as stored in the asset table (Brotli at the
// packer's quality) and decoded. Figures only; nothing passes or fails on them.
//   MORVANE_ASSET_SERVER=path/to/asset-server node bench/script-bytes.mjs
import { brotliCompressSync, constants } from 'node:zlib';
import { startAssetServer } from '../tests/support/harness.mjs';

const TARGET = 30 * 1024;
const server = await startAssetServer();
try {
  const html = await (await fetch(server.url('/'))).text();
  const queue = [...html.matchAll(/<script[^>]* src="([^"]+)"/g)].map((m) => m[1]);
  const seen = new Set();
  const rows = [];
  // Follow static imports too, so a module the page pulls in later is counted.
  while (queue.length) {
    const path = queue.shift();
    if (seen.has(path)) continue;
    seen.add(path);
    const bytes = Buffer.from(await (await fetch(server.url(path))).arrayBuffer());
    const stored = brotliCompressSync(bytes, {
      params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_LGWIN]: 22 },
    }).length;
    rows.push({ path, decoded: bytes.length, stored });
    for (const m of bytes.toString('utf8').matchAll(/(?:from|import)\s*"(\/[^"]+\.js)"/g)) queue.push(m[1]);
  }
  for (const { path, decoded, stored } of rows) console.log(`${String(stored).padStart(7)} ${String(decoded).padStart(8)}  ${path}`);
  const stored = rows.reduce((sum, r) => sum + r.stored, 0);
  const decoded = rows.reduce((sum, r) => sum + r.decoded, 0);
  console.log(`${String(stored).padStart(7)} ${String(decoded).padStart(8)}  total of ${rows.length} scripts (stored Brotli, decoded)`);
  console.log(`target: at most ${TARGET} bytes stored; ${stored <= TARGET ? 'within' : 'over'} by ${Math.abs(TARGET - stored)}`);
} finally {
  await server.stop();
}
