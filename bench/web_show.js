#!/usr/bin/env node
// The browser build measured: the .wasm's size (raw and gzip), Start -> first black frame in the
// system's Chromium, the page's processor time over one whole cycle by Chromium's own metrics
// (beside the desktop's from tools/measure), and each transition's length from the page's trace
// against its nominal length. Prints the figures and writes them into docs/performance.md, in a
// section of its own.
// usage: bench/web_show.js [--no-cycle] [--no-write]   (build/web first: tools/package-web)
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const root = path.resolve(__dirname, '..');
const tests = path.join(root, 'tests/web');
const { serve } = require(path.join(root, 'tools/serve-web'));
const { launch } = require(path.join(tests, 'browser'));

const webBin = process.env.FJV_WEB_BIN || path.join(root, 'build/web/bin');
const cycle = !process.argv.includes('--no-cycle');
const write = !process.argv.includes('--no-write');
// Each transition of the show: its steps and the interval of each, in ms (as tools/measure).
const kNominal = { SceneIn56: [41, 5], SceneIn28: [49, 20], SceneIn23: [68, 5], SceneOut44: [9, 20],
                   SceneIn10: [50, 10], SceneIn34: [49, 20], SceneOut26: [9, 20] };
const kCycleMs = 2000 + 155365;

// A transition runs from its first timer to the one that arms the hold (1 s or 30 s).
function transitions(events) {
  const out = [];
  let current = null;
  for (const e of events) {
    if (e.ev === 'scene') current = { name: e.name, first: null };
    else if (e.ev === 'timer' && e.enabled && current) {
      if (e.interval === 1000 || e.interval === 30000) {
        if (kNominal[current.name] && current.first !== null) {
          const [steps, ms] = kNominal[current.name];
          out.push({ name: current.name, ms: e.t - current.first, nominal: steps * ms });
        }
        current = null;
      } else if (current.first === null) {
        current.first = e.t;
      }
    }
  }
  return out;
}

async function openPage(browser, url) {
  const page = await browser.newPage();
  await page.goto(url);
  await page.waitForFunction(() => window.fjordvue.state === 'start', { timeout: 30000 });
  return page;
}

async function startToBlack(browser, url, runs) {
  const times = [];
  for (let i = 0; i < runs; i++) {
    const page = await openPage(browser, url);
    await page.click('#play');
    await page.waitForFunction(() => window.fjordvue.firstFrameAt > 0, { timeout: 10000 });
    const { ms, black } = await page.evaluate(() => {
      const c = document.getElementById('screen').getContext('2d').getImageData(0, 0, 1, 1).data;
      return { ms: fjordvue.firstFrameAt - fjordvue.startedAt, black: c[0] + c[1] + c[2] === 0 };
    });
    if (!black) throw new Error('the first frame was not black');
    times.push(ms);
    await page.keyboard.press('KeyA');
    await page.waitForFunction(() => window.fjordvue.state === 'start', { timeout: 10000 });
    await page.close();
  }
  times.sort((a, b) => a - b);
  return times[Math.floor(times.length / 2)];
}

async function oneCycle(browser, url) {
  const page = await openPage(browser, url + '&trace');
  const client = await page.createCDPSession();
  await client.send('Performance.enable');
  const metric = async () => Object.fromEntries((await client.send('Performance.getMetrics')).metrics
    .map((m) => [m.name, m.value]));
  await page.click('#play');
  const before = await metric();
  const t0 = Date.now();
  // The whole cycle is over when its last transition has armed its hold and the next slide begins.
  await page.waitForFunction((ms) => {
    const t = Module.FS.readFile('/trace.jsonl', { encoding: 'utf8' });
    const last = t.trimEnd().split('\n').pop();
    return JSON.parse(last).t >= ms;
  }, { timeout: kCycleMs + 60000, polling: 1000 }, kCycleMs);
  const after = await metric();
  const wall = (Date.now() - t0) / 1000;
  const events = (await page.evaluate(() => Module.FS.readFile('/trace.jsonl', { encoding: 'utf8' })))
    .split('\n').filter(Boolean).map(JSON.parse);
  await page.keyboard.press('KeyA');
  await page.close();
  return { busy: (after.TaskDuration - before.TaskDuration) / wall * 100,
           script: (after.ScriptDuration - before.ScriptDuration) / wall * 100, wall,
           transitions: transitions(events) };
}

function desktopCycle() {
  const doc = fs.readFileSync(path.join(root, 'docs/performance.md'), 'utf8');
  const m = /\| processor time over a whole cycle, \/S \| ([^|]+)\|/.exec(doc);
  return m ? m[1].trim() : 'not measured';
}

(async () => {
  const wasm = fs.readFileSync(path.join(webBin, 'fjordvue-web.wasm'));
  const kb = (n) => (n / 1024).toFixed(0) + ' KB';
  const size = wasm.length, gz = zlib.gzipSync(wasm, { level: 9 }).length;
  const server = await serve(webBin);
  const browser = await launch();
  const url = server.url + '?screen=1024x768';
  const rows = [];
  const row = (figure, measured, beside, goal, ratio) => {
    rows.push({ figure, measured, beside, goal, ratio });
    console.log(`${figure}: ${measured}${beside ? ' (' + beside + ')' : ''}; goal ${goal}: ${ratio.toFixed(2)}`);
  };
  try {
    row('.wasm size', kb(size), `gzip ${kb(gz)}`, '<= 800 KB', size / (800 * 1024));
    row('.wasm size, gzip', kb(gz), '', '<= 250 KB', gz / (250 * 1024));
    const black = await startToBlack(browser, url, 5);
    row('Start -> first black frame', black.toFixed(1) + ' ms', 'median of 5', '<= 100 ms', black / 100);
    if (cycle) {
      const c = await oneCycle(browser, url);
      row('page processor time over a whole cycle, /S', c.busy.toFixed(3) + ' % of one core',
          `script ${c.script.toFixed(3)} %; the desktop ${desktopCycle()}; over ${c.wall.toFixed(0)} s`,
          'beside the desktop', 0);
      const worst = Math.max(...c.transitions.map((t) => Math.abs(t.ms - t.nominal) / t.nominal * 100));
      row('transition lengths against nominal, worst', worst.toFixed(1) + ' %',
          c.transitions.map((t) => `${t.name} ${t.ms}/${t.nominal}`).join(', ') + ' ms', 'within 2 %', worst / 2);
    }
  } finally {
    await browser.close();
    await server.close();
  }
  if (!write) return;
  const when = new Date().toISOString().slice(0, 16).replace('T', ' ');
  const section = ['<!-- web: written by bench/web_show.js -->', '## In a web browser', '',
    `Written by \`bench/web_show.js\` (${when} UTC): the browser build (\`build/web\`) in Debian's Chromium, ` +
    'headless, the page 1024 x 768. The page\'s processor time is Chromium\'s own TaskDuration (the ' +
    'page\'s main thread) over the real time of the cycle. A ratio is the figure over its goal: at most 1 meets it.', '',
    '| figure | measured | beside it | goal | ratio |', '|---|---|---|---|---|',
    ...rows.map((r) => `| ${r.figure} | ${r.measured} | ${r.beside} | ${r.goal} | ` +
      (r.ratio ? `${r.ratio.toFixed(2)} (${r.ratio <= 1 ? 'meets' : 'MISSES'})` : '') + ' |'),
    '<!-- web: end -->'].join('\n');
  const file = path.join(root, 'docs/performance.md');
  let doc = fs.readFileSync(file, 'utf8');
  const at = doc.indexOf('<!-- web: written by'), end = doc.indexOf('<!-- web: end -->');
  doc = at >= 0 && end > at ? doc.slice(0, at) + section + doc.slice(end + '<!-- web: end -->'.length)
                            : doc.trimEnd() + '\n\n' + section + '\n';
  fs.writeFileSync(file, doc);
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
