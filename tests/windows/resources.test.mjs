// Reads the Windows resources back from the built executable (wrestool) and checks them field by field:
// icon group 32512 with icon 1, the version record and the manifest, all at language 1033.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';

const exe = process.env.MORVANE_EXE;
const root = process.env.MORVANE_SOURCE_DIR;

function resource(type, name) {
  return execFileSync('wrestool', ['-x', '--raw', `--type=${type}`, `--name=${name}`, '--language=1033', exe],
                      { maxBuffer: 1 << 24 });
}

// One block of a version record: length, value length, type, UTF-16 key, value, children.
function readBlock(buffer, offset) {
  const length = buffer.readUInt16LE(offset);
  const valueLength = buffer.readUInt16LE(offset + 2);
  const type = buffer.readUInt16LE(offset + 4);
  let at = offset + 6;
  let key = '';
  for (let c; (c = buffer.readUInt16LE(at)) !== 0; at += 2) key += String.fromCharCode(c);
  at = (at + 2 + 3) & ~3;
  const valueBytes = type === 1 ? valueLength * 2 : valueLength;
  const value = buffer.subarray(at, at + valueBytes);
  at = (at + valueBytes + 3) & ~3;
  const children = [];
  while (at < offset + length) {
    const child = readBlock(buffer, at);
    children.push(child);
    at = (at + child.length + 3) & ~3;
  }
  return { length, type, key, value, children };
}

test('exactly the icon, icon group, version record and manifest, all at language 1033', () => {
  const listing = execFileSync('wrestool', ['-l', exe], { encoding: 'utf8' }).trim().split('\n');
  const entries = listing.map((line) => line.match(/--type=(\S+) --name=(\S+) --language=(\d+)/).slice(1, 4).join(' '));
  assert.deepEqual(entries.sort(), ['14 32512 1033', '16 1 1033', '24 1 1033', '3 1 1033']);
});

test('icon group 32512 holds icon 1: the 256x256 RGBA PNG of icons/icon.ico', () => {
  const group = resource(14, 32512);
  const icon = resource(3, 1);
  assert.equal(group.length, 6 + 14);
  assert.deepEqual([group.readUInt16LE(0), group.readUInt16LE(2), group.readUInt16LE(4)], [0, 1, 1]);
  assert.deepEqual([group[6], group[7], group[8], group[9]], [0, 0, 0, 0]);  // 256x256, no palette
  assert.deepEqual([group.readUInt16LE(10), group.readUInt16LE(12)], [1, 32]);
  assert.equal(group.readUInt32LE(14), icon.length);
  assert.equal(group.readUInt16LE(18), 1);

  // The same PNG as the icon file's only image, which the default window icon is decoded from.
  const ico = readFileSync(join(root, 'icons/icon.ico'));
  assert.equal(ico.readUInt16LE(4), 1);
  const png = ico.subarray(ico.readUInt32LE(18), ico.readUInt32LE(18) + ico.readUInt32LE(14));
  assert.ok(icon.equals(png));
  assert.equal(icon.subarray(1, 4).toString(), 'PNG');
  assert.equal(icon.subarray(12, 16).toString(), 'IHDR');
  assert.deepEqual([icon.readUInt32BE(16), icon.readUInt32BE(20), icon[24], icon[25]], [256, 256, 8, 6]);
});

test('version record: fixed part, the four strings in order, the translation', () => {
  const info = readBlock(resource(16, 1), 0);
  assert.equal(info.key, 'VS_VERSION_INFO');
  const fixed = Array.from({ length: 13 }, (_, i) => info.value.readUInt32LE(i * 4));
  assert.deepEqual(fixed, [0xFEEF04BD, 0x00010000, 0x00000001, 0, 0x00000001, 0, 0x3F, 0, 0x00040004, 1, 0, 0, 0]);
  assert.deepEqual(info.children.map((c) => c.key), ['StringFileInfo', 'VarFileInfo']);

  const tables = info.children[0].children;
  assert.deepEqual(tables.map((t) => t.key), ['000004b0']);
  const text = (value) => value.toString('utf16le').replace(/\0+$/, '');
  assert.deepEqual(tables[0].children.map((s) => [s.key, text(s.value)]), [
    ['ProductName', 'Morvane Studios Cloud'],
    ['FileVersion', '0.1.0'],
    ['ProductVersion', '0.1.0'],
    ['FileDescription', 'Cloud space'],
  ]);

  const vars = info.children[1].children;
  assert.deepEqual(vars.map((v) => v.key), ['Translation']);
  assert.deepEqual([vars[0].value.readUInt16LE(0), vars[0].value.readUInt16LE(2)], [0x0000, 0x04B0]);
});

test('manifest: one dependency on Common-Controls 6.0.0.0 and nothing else', () => {
  const manifest = resource(24, 1).toString('utf8');
  assert.equal(manifest, readFileSync(join(root, 'resources/app.manifest'), 'utf8'));
  assert.match(manifest, /^<assembly xmlns="urn:schemas-microsoft-com:asm\.v1" manifestVersion="1\.0">/);
  const identities = [...manifest.matchAll(/<assemblyIdentity ([^>]*)\/>/g)];
  assert.equal(identities.length, 1);
  const attributes = Object.fromEntries([...identities[0][1].matchAll(/(\w+)="([^"]*)"/g)].map((m) => [m[1], m[2]]));
  assert.deepEqual(attributes, {
    type: 'win32', name: 'Microsoft.Windows.Common-Controls', version: '6.0.0.0',
    processorArchitecture: '*', publicKeyToken: '6595b64144ccf1df', language: '*',
  });
  const elements = [...manifest.matchAll(/<(\w+)/g)].map((m) => m[1]);
  assert.deepEqual(elements, ['assembly', 'dependency', 'dependentAssembly', 'assemblyIdentity']);
});
