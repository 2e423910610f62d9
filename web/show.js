// The start page: Start plays the show full screen, Setup… shows the setup dialog, and the end of
// either brings the start page back. The page fetches the program's pictures and font into the
// module's files before it offers to start; a picture that cannot be fetched is left out, and the
// show then says so as it does on the desktop when a picture is missing.
'use strict';

// The files the program reads from its folder, fetched from beside the page.
const kProgramFolder = '/fjordvue';
const kFiles = ['01cs01.bmp', '01cs02.bmp', '01cs03.bmp', '01cs04.bmp', '01cs05.bmp', 'DejaVuSans.ttf'];
const kTraceFile = '/trace.jsonl';

// What the page is doing, for whoever looks (the tests do).
const show = window.fjordvue = {
  state: 'loading',        // loading, start, playing
  mode: '',                // '/S' the show, '/C' the setup dialog
  runs: 0,
  status: null,            // how the last run ended
  missing: [],             // files that could not be fetched
  trace: '',               // the last run's trace, when the address asked for one (?trace)
  startedAt: 0,            // performance.now() at the click
  firstFrameAt: 0,         // ... at the first pixels put on the canvas
  wakeLock: { requested: 0, granted: 0, released: 0, error: '' },
};

const params = new URLSearchParams(location.search);
const $ = (id) => document.getElementById(id);

// The canvas is the screen the program sees: the page's screen, or ?screen=WxH.
function screenSize() {
  const m = /^(\d+)x(\d+)$/.exec(params.get('screen') || '');
  if (m) return [Number(m[1]), Number(m[2])];
  return [screen.width || 1024, screen.height || 768];
}

// The canvas as large as the window lets it be, in its own proportions; black around it.
function fit() {
  const c = $('screen');
  const scale = Math.min(innerWidth / c.width, innerHeight / c.height);
  c.style.width = Math.floor(c.width * scale) + 'px';
  c.style.height = Math.floor(c.height * scale) + 'px';
}

// The program's command line: the launcher's options from the address (?scene=A,B&hold=S,
// ?trace), then the mode.
function commandLine(mode) {
  const args = [];
  for (const name of (params.get('scene') || '').split(',').filter(Boolean)) args.push('--scene', name);
  if (params.has('hold')) args.push('--hold', params.get('hold'));
  if (params.has('trace')) args.push('--trace', kTraceFile);
  args.push(mode);
  return args.join('\n');
}

let lock = null;
async function keepAwake() {
  show.wakeLock.requested++;
  if (!navigator.wakeLock) {
    show.wakeLock.error = 'this browser has no Wake Lock API';
    return;
  }
  try {
    const l = await navigator.wakeLock.request('screen');
    show.wakeLock.granted++;
    l.addEventListener('release', () => { show.wakeLock.released++; });
    if (show.state === 'playing') lock = l;
    else l.release();
  } catch (e) {
    show.wakeLock.error = e.name + ': ' + e.message;
  }
}
function letSleep() {
  if (lock) lock.release();
  lock = null;
}

async function play(mode) {
  if (show.state !== 'start') return;
  show.state = 'playing';
  show.mode = mode;
  show.startedAt = performance.now();
  show.firstFrameAt = 0;
  Module.fjv.onPut = () => {
    if (!show.firstFrameAt) show.firstFrameAt = performance.now();
  };
  if (mode === '/S') {
    // Only inside the click may the page ask for the whole screen.
    document.documentElement.requestFullscreen({ navigationUI: 'hide' }).catch(() => {});
    keepAwake();
  }
  const [w, h] = screenSize();
  const c = $('screen');
  c.width = w;
  c.height = h;
  document.body.classList.add('playing');
  fit();
  try { Module.FS.unlink(kTraceFile); } catch (e) { /* no trace from before */ }
  show.status = await Module.ccall('fjv_play', 'number', ['string'], [commandLine(mode)], { async: true });
  show.runs++;
  try { show.trace = Module.FS.readFile(kTraceFile, { encoding: 'utf8' }); } catch (e) { show.trace = ''; }
  letSleep();
  if (document.fullscreenElement) await document.exitFullscreen().catch(() => {});
  document.body.classList.remove('playing');
  show.state = 'start';
}

// The browser's own Esc for leaving full screen ends the show as any key does.
document.addEventListener('fullscreenchange', () => {
  if (!document.fullscreenElement && show.state === 'playing' && show.mode === '/S') Module.fjv.pushKey(27);
});
// The browser lets go of the lock while the page is hidden; the show takes it again when seen.
document.addEventListener('visibilitychange', () => {
  if (!document.hidden && show.state === 'playing' && show.mode === '/S' && !lock) keepAwake();
});
addEventListener('resize', fit);

const fetched = Promise.all(kFiles.map(async (name) => {
  try {
    const r = await fetch(name);
    if (!r.ok) throw new Error(r.status + ' ' + r.statusText);
    return [name, new Uint8Array(await r.arrayBuffer())];
  } catch (e) {
    show.missing.push(name);
    console.warn('fjordvue: could not fetch ' + name + ': ' + e.message);
    return [name, null];
  }
}));

var Module = {
  noInitialRun: true,
  print: (text) => console.log(text),
  printErr: (text) => console.warn(text),
  onRuntimeInitialized: async () => {
    Module.FS.mkdir(kProgramFolder);
    for (const [name, bytes] of await fetched)
      if (bytes) Module.FS.writeFile(kProgramFolder + '/' + name, bytes);
    $('play').onclick = () => play('/S');
    $('setup').onclick = () => play('/C');
    $('play').disabled = $('setup').disabled = false;
    $('status').textContent = '';
    show.state = 'start';
  },
};
