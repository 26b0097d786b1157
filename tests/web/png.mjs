// Reads the headless runner's screenshots: 8-bit-or-less palette or RGB
// PNG, not interlaced, to RGB bytes row by row.
import {inflateSync} from 'node:zlib';

function paeth(a, b, c) {
  const p = a + b - c,
    pa = Math.abs(p - a),
    pb = Math.abs(p - b),
    pc = Math.abs(p - c);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

export function readPng(file) {
  let at = 8,
    width = 0,
    height = 0,
    depth = 0,
    type = 0,
    palette = null;
  const data = [];
  while (at < file.length) {
    const length = file.readUInt32BE(at),
      name = file.toString('ascii', at + 4, at + 8);
    const body = file.subarray(at + 8, at + 8 + length);
    if (name === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      depth = body[8];
      type = body[9];
      if (body[12] !== 0) throw new Error('interlaced PNG');
    } else if (name === 'PLTE') {
      palette = body;
    } else if (name === 'IDAT') {
      data.push(body);
    }
    at += 12 + length;
  }
  if (!(type === 3 || (type === 2 && depth === 8))) throw new Error(`PNG type ${type}`);
  const channels = type === 2 ? 3 : 1;
  const stride = Math.ceil((width * channels * depth) / 8),
    step = Math.max(1, (channels * depth) / 8);
  const raw = inflateSync(Buffer.concat(data));
  const rows = Buffer.alloc(stride * height);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    for (let x = 0; x < stride; x++) {
      const v = raw[y * (stride + 1) + 1 + x];
      const a = x >= step ? rows[y * stride + x - step] : 0;
      const b = y > 0 ? rows[(y - 1) * stride + x] : 0;
      const c = x >= step && y > 0 ? rows[(y - 1) * stride + x - step] : 0;
      const predicted = [0, a, b, (a + b) >> 1, paeth(a, b, c)][filter];
      rows[y * stride + x] = (v + predicted) & 255;
    }
  }
  const out = Buffer.alloc(width * height * 3);
  for (let y = 0; y < height; y++) {
    for (let x = 0; x < width; x++) {
      if (type === 2) {
        rows.copy(out, (y * width + x) * 3, y * stride + x * 3, y * stride + x * 3 + 3);
        continue;
      }
      const bit = x * depth,
        byte = rows[y * stride + (bit >> 3)];
      const index = (byte >> (8 - depth - (bit & 7))) & ((1 << depth) - 1);
      palette.copy(out, (y * width + x) * 3, index * 3, index * 3 + 3);
    }
  }
  return out;
}
