// The page in the system's Chromium: Start plays the show full screen and shows the native
// program's pictures pixel for pixel, a key or a step of the pointer past the threshold ends it
// and brings the start page back, the setup dialog is the headless display's, letters and all,
// and a picture that cannot be fetched brings the program's box. Each test waits for what it
// checks, with a deadline.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const path = require('path');
const { serve } = require('../../tools/serve-web');
const { launch } = require('./browser');
const { folder, native, wasm, webBin } = require('./programs');
const png = require('./png');

const kWait = { timeout: 20000 };
let browser, server, refs;

// The same digest of a picture's colours as the page computes of its canvas (see canvasDigest).
function digest(p) {
  let h = 2166136261;
  for (let i = 0; i < p.rgba.length; i += 4) {
    h ^= p.rgba[i] | (p.rgba[i + 1] << 8) | (p.rgba[i + 2] << 16);
    h = Math.imul(h, 16777619);
  }
  return `${p.width}x${p.height}:${h >>> 0}`;
}
function canvasDigest() {
  const c = document.getElementById('screen');
  const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
  let h = 2166136261;
  for (let i = 0; i < d.length; i += 4) {
    h ^= d[i] | (d[i + 1] << 8) | (d[i + 2] << 16);
    h = Math.imul(h, 16777619);
  }
  return `${c.width}x${c.height}:${h >>> 0}`;
}

async function canvasPixels(page) {
  const { width, height, data } = await page.evaluate(() => {
    const c = document.getElementById('screen');
    const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    let s = '';
    for (let i = 0; i < d.length; i += 0x8000) s += String.fromCharCode.apply(null, d.subarray(i, i + 0x8000));
    return { width: c.width, height: c.height, data: btoa(s) };
  });
  return { width, height, rgba: Buffer.from(data, 'base64') };
}

// Waits until the canvas shows `ref`, then holds it to the reference pixel by pixel, on the
// canvas and on a screenshot of the page.
async function expectShown(page, ref, what) {
  const want = digest(ref);
  await page.waitForFunction(`(${canvasDigest})() === ${JSON.stringify(want)}`, { ...kWait, polling: 30 })
    .catch(() => assert.fail(`${what}: the canvas never showed the reference`));
  assert.strictEqual(png.differing(await canvasPixels(page), ref), 0, `${what}: canvas`);
  const shot = png.decode(Buffer.from(await page.screenshot({ type: 'png' })));
  assert.strictEqual(png.differing(shot, ref), 0, `${what}: screenshot`);
}

async function open(query = '', srv = server) {
  const page = await browser.newPage();
  page.on('pageerror', (e) => console.error('page error:', e.message));
  await page.goto(srv.url + '?screen=1024x768' + query);
  await page.waitForFunction(() => window.fjordvue.state === 'start', kWait);
  return page;
}
const state = (page) => page.evaluate(() => ({
  ...window.fjordvue, fullscreen: !!document.fullscreenElement,
  startShown: getComputedStyle(document.getElementById('start')).display !== 'none',
  cursorHidden: document.documentElement.classList.contains('no-cursor'), trace: undefined,
}));
const trace = (page) => page.evaluate(() => { try { return Module.FS.readFile('/trace.jsonl', { encoding: 'utf8' }); } catch (e) { return ''; } });
const waitTrace = (page, predicate) => page.waitForFunction(`(() => { let t = ''; try { t = Module.FS.readFile('/trace.jsonl', { encoding: 'utf8' }); } catch (e) {} return (${predicate})(t.split('\\n').filter(Boolean).map(JSON.parse)); })()`, { ...kWait, polling: 20 });
const ended = (page) => page.waitForFunction(() => window.fjordvue.state === 'start' && window.fjordvue.runs > 0, kWait);
async function startShow(page) {
  await page.click('#play');
  await page.waitForFunction(() => window.fjordvue.firstFrameAt > 0 && document.fullscreenElement, kWait);
}

test.before(async () => {
  // The references: the native program's held pictures, the browser build's setup dialog with
  // and without its font, and its box for a missing picture, all on the headless display.
  const dir = folder(), bare = folder({ font: false }), lacking = folder();
  fs.rmSync(path.join(lacking, '01cs01.bmp'));
  const f = (d, name) => path.join(d, name);
  const runs = await Promise.all([
    native(dir, ['--headless', '--scene', 'SceneIn56', '--scene', 'SceneIn10', '--scene', 'SceneIn34', '--hold', '3',
                 '--snapshot', `1700:${f(dir, 'held1.png')}`, '--snapshot', `5200:${f(dir, 'held2.png')}`,
                 '--snapshot', `9200:${f(dir, 'held3.png')}`]),
    wasm(dir, ['--headless', '--snapshot', `500:${f(dir, 'setup.png')}`, '--until', '500', '/C']),
    wasm(bare, ['--headless', '--snapshot', `500:${f(dir, 'setup-bare.png')}`, '--until', '500', '/C']),
    wasm(lacking, ['--headless', '--snapshot', `2500:${f(dir, 'box.png')}`, '--until', '2500', '/S']),
  ]);
  for (const r of runs) assert.strictEqual(r.status, 0, r.stderr);
  refs = Object.fromEntries(['held1', 'held2', 'held3', 'setup', 'setup-bare', 'box']
    .map((n) => [n, png.read(f(dir, n + '.png'))]));
  for (const d of [dir, bare, lacking]) fs.rmSync(d, { recursive: true });
  server = await serve(webBin);
  browser = await launch();
});
test.after(async () => {
  if (browser) await browser.close();
  if (server) await server.close();
});

test('Start plays full screen, the held pictures are the native ones, and the end lets the screen sleep', async () => {
  const page = await open('&scene=SceneIn56,SceneIn10,SceneIn34&hold=3');
  await startShow(page);
  let s = await state(page);
  assert.ok(s.fullscreen && s.cursorHidden && !s.startShown, JSON.stringify(s));
  for (const n of ['held1', 'held2', 'held3']) await expectShown(page, refs[n], n);
  await ended(page);  // the scenes played, the run is over
  s = await state(page);
  assert.strictEqual(s.status, 0);
  assert.ok(!s.fullscreen && !s.cursorHidden && s.startShown, JSON.stringify(s));
  assert.strictEqual(s.wakeLock.requested, 1);
  if (s.wakeLock.granted === 0) {
    assert.ok(s.wakeLock.error, 'a wake lock neither granted nor refused');
    test.diagnostic(`this Chromium grants no wake lock: ${s.wakeLock.error}`);
  } else {
    await page.waitForFunction(() => fjordvue.wakeLock.released === fjordvue.wakeLock.granted, kWait);
  }
  await page.close();
});

for (const [what, end] of [
  ['a letter key', (page) => page.keyboard.press('KeyA')],
  ['Esc', (page) => page.keyboard.press('Escape')],
  ['Shift alone', (page) => page.keyboard.press('ShiftLeft')],
  ['leaving full screen', (page) => page.evaluate(() => document.exitFullscreen())],
]) {
  test(`${what} ends the show and the start page is back`, async () => {
    const page = await open('&trace');
    await startShow(page);
    await waitTrace(page, (ev) => ev.some((e) => e.ev === 'scene' && e.name === 'SceneOut01'));
    await end(page);
    await ended(page);
    const s = await state(page);
    assert.strictEqual(s.status, 0);
    assert.ok(!s.fullscreen && !s.cursorHidden && s.startShown, JSON.stringify(s));
    await page.close();
  });
}

test('a pointer step of 3 pixels leaves the show playing, one of 4 ends it', async () => {
  const page = await open('&trace');
  await startShow(page);
  await page.mouse.move(500, 400);
  await waitTrace(page, (ev) => ev.some((e) => e.ev === 'input' && e.kind === 'move' && e.x === 500));
  await page.mouse.move(503, 400);
  // The step reached the program, and the show went on past it.
  await waitTrace(page, (ev) => {
    const i = ev.findIndex((e) => e.ev === 'input' && e.kind === 'move' && e.x === 503);
    return i >= 0 && ev.slice(i + 1).some((e) => e.ev === 'tick');
  });
  assert.strictEqual((await state(page)).state, 'playing');
  await page.mouse.move(503, 404);
  await ended(page);
  assert.ok((await state(page)).startShown);
  const moves = (await page.evaluate(() => fjordvue.trace)).split('\n').filter(Boolean).map(JSON.parse)
    .filter((e) => e.ev === 'input' && e.kind === 'move').map((e) => [e.x, e.y]);
  assert.deepStrictEqual(moves, [[500, 400], [503, 400], [503, 404]]);
  await page.close();
});

test('the setup dialog is the headless display\'s, letters and all', async () => {
  assert.ok(png.differing(refs.setup, refs['setup-bare']) > 200, 'the reference has no letters');
  for (const [what, close] of [
    ['Enter', (page) => page.keyboard.press('Enter')],
    ['Alt+O', async (page) => {
      await page.keyboard.down('Alt');
      await page.keyboard.press('KeyO');
      await page.keyboard.up('Alt');
    }],
  ]) {
    const page = await open();
    await page.click('#setup');
    await expectShown(page, refs.setup, 'the setup dialog');
    await close(page);
    await ended(page);
    const s = await state(page);
    assert.strictEqual(s.status, 0, what);
    assert.ok(s.startShown, what);
    await page.close();
  }
});

test('a picture that cannot be fetched brings the box, and Enter ends the show', async () => {
  const lacking = await serve(webBin, { missing: ['01cs01.bmp'] });
  const page = await open('&trace', lacking);
  assert.deepStrictEqual(await page.evaluate(() => fjordvue.missing), ['01cs01.bmp']);
  await startShow(page);
  await waitTrace(page, (ev) => ev.some((e) => e.ev === 'msgbox'));
  await expectShown(page, refs.box, 'the box');
  await page.keyboard.press('Enter');
  await ended(page);
  const s = await state(page);
  assert.strictEqual(s.status, 1);
  assert.ok(s.startShown && !s.fullscreen);
  await page.close();
  await lacking.close();
});
