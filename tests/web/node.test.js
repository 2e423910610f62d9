// The browser's build under Node plays the show exactly as the native program: the same trace,
// byte for byte, over two whole cycles, and the same recorded frames.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');
const { folder, native, wasm } = require('./programs');
const png = require('./png');

// Two whole cycles of the show: its blank start, then 155365 ms a cycle.
const kTwoCycles = String(2000 + 2 * 155365 + 1);

test('the trace of two cycles is the native one, byte for byte', async () => {
  const dir = folder();
  const args = (name) => ['--headless', '--trace', path.join(dir, name), '--until', kTwoCycles, '/S'];
  const [a, b] = await Promise.all([native(dir, args('native.jsonl')), wasm(dir, args('wasm.jsonl'))]);
  assert.strictEqual(a.status, 0, a.stderr);
  assert.strictEqual(b.status, 0, b.stderr);
  const mine = fs.readFileSync(path.join(dir, 'wasm.jsonl'));
  const theirs = fs.readFileSync(path.join(dir, 'native.jsonl'));
  assert.ok(theirs.includes('"ev":"scene","name":"SceneOut26"'), 'the native run played a whole cycle');
  assert.ok(mine.equals(theirs), 'the traces differ');
  fs.rmSync(dir, { recursive: true });
});

// The show's seven transitions one after the other, each picture held a second: the browser's
// build writes every frame anew (its file system has no hard links), so a whole cycle would be slow.
const kTransitions = ['SceneIn56', 'SceneIn28', 'SceneIn23', 'SceneOut44', 'SceneIn10', 'SceneIn34', 'SceneOut26']
  .flatMap((name) => ['--scene', name]);

test('the frames recorded at 5 fps through the show\'s transitions are the native ones', async () => {
  const dir = folder();
  const args = (name) => ['--headless', '--record', path.join(dir, name), '--fps', '5', ...kTransitions, '--hold', '1'];
  const [a, b] = await Promise.all([native(dir, args('native')), wasm(dir, args('wasm'))]);
  assert.strictEqual(a.status, 0, a.stderr);
  assert.strictEqual(b.status, 0, b.stderr);
  const names = fs.readdirSync(path.join(dir, 'native')).sort();
  assert.deepStrictEqual(fs.readdirSync(path.join(dir, 'wasm')).sort(), names);
  assert.ok(names.length >= 5 * 9, `${names.length} frames`);
  // Frames that do not change are the same file as the one before: each pair is compared once.
  const digest = (file) => crypto.createHash('sha1').update(fs.readFileSync(file)).digest('hex');
  const compared = new Set();
  for (const name of names) {
    const a = path.join(dir, 'native', name), b = path.join(dir, 'wasm', name);
    const pair = digest(a) + digest(b);
    if (compared.has(pair)) continue;
    compared.add(pair);
    const diff = png.differing(png.read(a), png.read(b));
    assert.strictEqual(diff, 0, `${name}: ${diff} pixels differ`);
  }
  assert.ok(compared.size > 20, `${compared.size} different frames`);
  fs.rmSync(dir, { recursive: true });
});
