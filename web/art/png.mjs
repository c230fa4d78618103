import { PNG } from 'pngjs';

// Encodes RGBA or RGB pixels as PNG, with optional sRGB and pixel-density chunks.
const CRC_TABLE = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});

function crc32(bytes) {
  let c = 0xffffffff;
  for (const b of bytes) c = CRC_TABLE[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

function chunk(type, data) {
  const body = Buffer.concat([Buffer.from(type, 'ascii'), data]);
  const length = Buffer.alloc(4);
  length.writeUInt32BE(data.length);
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(body));
  return Buffer.concat([length, body, crc]);
}

export function encodePng({ width, height, rgba, alpha, srgb = false, dpi = 0 }) {
  const png = new PNG({ width, height, colorType: alpha ? 6 : 2, inputHasAlpha: true });
  rgba.copy(png.data);
  const encoded = PNG.sync.write(png, { colorType: alpha ? 6 : 2, inputHasAlpha: true, deflateLevel: 9 });
  const extra = [];
  if (srgb) extra.push(chunk('sRGB', Buffer.from([0])));
  if (dpi) {
    const density = Buffer.alloc(9);
    const perMetre = Math.round(dpi / 0.0254);
    density.writeUInt32BE(perMetre, 0);
    density.writeUInt32BE(perMetre, 4);
    density[8] = 1;
    extra.push(chunk('pHYs', density));
  }
  const afterHeader = 8 + 25; // signature, then the IHDR chunk
  return Buffer.concat([encoded.subarray(0, afterHeader), ...extra, encoded.subarray(afterHeader)]);
}
