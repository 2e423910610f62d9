// Reads a PNG file into RGBA pixels: 8-bit grey, RGB, palette or RGBA, not interlaced, which is
// all that the program's two PNG writers (libpng natively, stb in the browser's build) and
// Chromium's screenshots make. Anything else is refused rather than misread.
'use strict';
const fs = require('fs');
const zlib = require('zlib');

function decode(bytes) {
  if (bytes.readUInt32BE(0) !== 0x89504e47) throw new Error('not a PNG file');
  let width = 0, height = 0, type = 0, palette = null;
  const data = [];
  for (let at = 8; at < bytes.length;) {
    const length = bytes.readUInt32BE(at);
    const kind = bytes.toString('latin1', at + 4, at + 8);
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (kind === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      type = body[9];
      if (body[8] !== 8 || body[12] !== 0) throw new Error('a PNG of a kind not read here');
    } else if (kind === 'PLTE') {
      palette = body;
    } else if (kind === 'IDAT') {
      data.push(body);
    }
    at += 12 + length;
  }
  const channels = { 0: 1, 2: 3, 3: 1, 6: 4 }[type];
  if (!channels) throw new Error('a PNG of colour type ' + type + ' is not read here');
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const rows = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const src = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    const out = rows.subarray(y * stride, (y + 1) * stride);
    const up = y > 0 ? rows.subarray((y - 1) * stride, y * stride) : Buffer.alloc(stride);
    for (let i = 0; i < stride; i++) {
      const a = i >= channels ? out[i - channels] : 0, b = up[i], c = i >= channels ? up[i - channels] : 0;
      let v = src[i];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      out[i] = v & 255;
    }
  }
  if (type === 6) return { width, height, rgba: rows };
  const rgba = Buffer.alloc(width * height * 4, 255);
  for (let p = 0, q = 0; p < width * height; p++, q += 4) {
    if (type === 2) {
      rgba[q] = rows[p * 3];
      rgba[q + 1] = rows[p * 3 + 1];
      rgba[q + 2] = rows[p * 3 + 2];
    } else {
      const i = type === 3 ? rows[p] * 3 : -1;
      rgba[q] = i < 0 ? rows[p] : palette[i];
      rgba[q + 1] = i < 0 ? rows[p] : palette[i + 1];
      rgba[q + 2] = i < 0 ? rows[p] : palette[i + 2];
    }
  }
  return { width, height, rgba };
}

const read = (file) => decode(fs.readFileSync(file));

// How many pixels of two pictures differ in colour (alpha aside); pictures of different sizes
// differ everywhere.
function differing(a, b) {
  if (a.width !== b.width || a.height !== b.height) return Math.max(a.width * a.height, b.width * b.height);
  let n = 0;
  for (let i = 0; i < a.rgba.length; i += 4)
    if (a.rgba[i] !== b.rgba[i] || a.rgba[i + 1] !== b.rgba[i + 1] || a.rgba[i + 2] !== b.rgba[i + 2]) n++;
  return n;
}

module.exports = { decode, read, differing };
