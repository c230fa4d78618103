// Draws the dashboard's three pictures into web/public/. Deterministic: the same bytes every run.
//   node art/generate.mjs
import { writeFile } from 'node:fs/promises';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { encodePng } from './png.mjs';

const publicDir = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../public');

// Small seeded generator, so the star field never changes between runs.
function random(seed) {
  let state = seed >>> 0;
  return () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

const clamp = (v, lo = 0, hi = 1) => Math.min(hi, Math.max(lo, v));
const mix = (a, b, t) => a + (b - a) * t;
const smooth = (t) => t * t * (3 - 2 * t);

// Night sky: black above, a blue-green and a magenta glow rising from the bottom, small stars.
function nightSky(width, height) {
  const rgb = new Float32Array(width * height * 3);
  const glows = [
    { x: 0.28, colour: [20, 170, 160], reach: 0.62, strength: 0.85 },
    { x: 0.74, colour: [205, 40, 170], reach: 0.55, strength: 0.8 },
  ];
  // The glows change slowly, so they are computed once per 4x4 block: steps of at most one
  // level that nobody sees, and long runs that keep the file small.
  const BLOCK = 4;
  for (let y = 0; y < height; y++) {
    const by = Math.floor(y / BLOCK) * BLOCK + BLOCK / 2;
    const fromBottom = (height - 1 - by) / height;
    for (let x = 0; x < width; x++) {
      const u = (Math.floor(x / BLOCK) * BLOCK + BLOCK / 2) / width;
      let r = 0, g = 0, b = 0;
      for (const glow of glows) {
        const dx = (u - glow.x) * 1.4;
        const distance = Math.sqrt(dx * dx + fromBottom * fromBottom);
        const k = glow.strength * Math.pow(smooth(clamp(1 - distance / glow.reach)), 2.2);
        r += glow.colour[0] * k;
        g += glow.colour[1] * k;
        b += glow.colour[2] * k;
      }
      const i = (y * width + x) * 3;
      rgb[i] = Math.round(r); rgb[i + 1] = Math.round(g); rgb[i + 2] = Math.round(b);
    }
  }
  const next = random(0x5eed);
  for (let s = 0; s < 900; s++) {
    const cx = next() * width;
    const cy = Math.pow(next(), 1.6) * height * 0.85;
    const radius = 0.6 + next() * next() * 1.8;
    const brightness = 120 + next() * 135;
    for (let y = Math.floor(cy - 3); y <= cy + 3; y++) {
      for (let x = Math.floor(cx - 3); x <= cx + 3; x++) {
        if (x < 0 || y < 0 || x >= width || y >= height) continue;
        const d = Math.hypot(x + 0.5 - cx, y + 0.5 - cy);
        const k = clamp(radius + 0.5 - d);
        if (k <= 0) continue;
        const i = (y * width + x) * 3;
        for (let c = 0; c < 3; c++) rgb[i + c] = mix(rgb[i + c], brightness, k);
      }
    }
  }
  const out = Buffer.alloc(width * height * 4);
  for (let p = 0; p < width * height; p++) {
    for (let c = 0; c < 3; c++) out[p * 4 + c] = Math.round(clamp(rgb[p * 3 + c], 0, 255));
    out[p * 4 + 3] = 255;
  }
  return out;
}

// Renders a picture by sampling `shade(x, y)` -> [r, g, b, a] (0..255, alpha 0..1) 4x4 times per pixel.
function supersample(width, height, shade) {
  const out = Buffer.alloc(width * height * 4);
  const n = 4;
  for (let y = 0; y < height; y++) {
    for (let x = 0; x < width; x++) {
      let r = 0, g = 0, b = 0, a = 0;
      for (let sy = 0; sy < n; sy++) {
        for (let sx = 0; sx < n; sx++) {
          const [cr, cg, cb, ca] = shade(x + (sx + 0.5) / n, y + (sy + 0.5) / n);
          r += cr * ca; g += cg * ca; b += cb * ca; a += ca;
        }
      }
      const i = (y * width + x) * 4;
      if (a > 0) {
        out[i] = Math.round(r / a);
        out[i + 1] = Math.round(g / a);
        out[i + 2] = Math.round(b / a);
      }
      out[i + 3] = Math.round((a / (n * n)) * 255);
    }
  }
  return out;
}

// Circular logo: a plum-to-teal disc with a light rim and a white cloud.
function logo(size) {
  const c = size / 2;
  const cloud = [
    [0.37, 0.56, 0.12], [0.5, 0.47, 0.155], [0.64, 0.54, 0.12],
  ].map(([x, y, r]) => [x * size, y * size, r * size]);
  const inCloud = (x, y) =>
    cloud.some(([cx, cy, r]) => Math.hypot(x - cx, y - cy) <= r) ||
    (x >= 0.37 * size && x <= 0.64 * size && y >= 0.5 * size && y <= 0.68 * size) ||
    cloud.some(([cx, cy, r]) => cx !== 0.5 * size && Math.hypot(x - cx, y - 0.68 * size + r) <= r && y > 0.56 * size);
  return supersample(size, size, (x, y) => {
    const d = Math.hypot(x - c, y - c);
    if (d > c - 2) return [0, 0, 0, 0];
    if (d > c - 12) return [230, 236, 245, 1];
    if (inCloud(x, y)) return [255, 255, 255, 1];
    const t = clamp((x + y) / (2 * size));
    return [mix(123, 12, t), mix(70, 70, t), mix(97, 87, t), 1];
  });
}

function segmentDistance(px, py, [ax, ay, bx, by]) {
  const dx = bx - ax, dy = by - ay;
  const t = clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy));
  return Math.hypot(px - (ax + t * dx), py - (ay + t * dy));
}

// Upload picture: a blue outlined page with a folded corner and an upward arrow.
function uploadPicture(size) {
  const lines = [
    [3, 1, 17.5, 1], [17.5, 1, 21, 4.5], [21, 4.5, 21, 23], [21, 23, 3, 23], [3, 23, 3, 1],
    [16, 1, 16, 6], [16, 6, 21, 6],
    [12, 20, 12, 11], [8, 14, 12, 10], [12, 10, 16, 14],
  ];
  const scale = size / 24;
  const half = 0.75;
  return supersample(size, size, (x, y) => {
    const gx = x / scale, gy = y / scale;
    const d = Math.min(...lines.map((segment) => segmentDistance(gx, gy, segment)));
    return d <= half ? [59, 130, 246, 1] : [0, 0, 0, 0];
  });
}

const pictures = [
  { file: 'home.png', width: 2560, height: 1657, draw: nightSky, alpha: false },
  { file: 'logo.png', width: 300, height: 300, draw: (w) => logo(w), alpha: true, srgb: true },
  { file: 'upload.png', width: 100, height: 100, draw: (w) => uploadPicture(w), alpha: true, srgb: true, dpi: 72 },
];

for (const { file, width, height, draw, alpha, srgb, dpi } of pictures) {
  const rgba = draw(width, height);
  const bytes = encodePng({ width, height, rgba, alpha, srgb, dpi });
  await writeFile(path.join(publicDir, file), bytes);
  console.log(`${file}: ${width}x${height}, ${bytes.length} bytes`);
}
