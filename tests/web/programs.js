// The programs the browser's tests set side by side: the native build (build/default) and the
// browser's build (build/web), run from one folder with the pictures, so that everything they
// write (paths in the trace included) can be the same.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFile } = require('child_process');

const root = path.resolve(__dirname, '../..');
const nativeBin = process.env.FJV_NATIVE_BIN || path.join(root, 'build/default/bin');
const webBin = process.env.FJV_WEB_BIN || path.join(root, 'build/web/bin');
const kPictures = ['01cs01.bmp', '01cs02.bmp', '01cs03.bmp', '01cs04.bmp', '01cs05.bmp'];

// A folder holding both programs, the pictures and (unless `font` is false) the browser's font.
function folder({ font = true } = {}) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'fjv-web-'));
  fs.copyFileSync(path.join(nativeBin, 'fjordvue'), path.join(dir, 'fjordvue'));
  fs.chmodSync(path.join(dir, 'fjordvue'), 0o755);
  const files = [...kPictures, 'fjordvue-node.js', 'fjordvue-node.wasm', ...(font ? ['DejaVuSans.ttf'] : [])];
  for (const f of files) fs.copyFileSync(path.join(webBin, f), path.join(dir, f));
  return dir;
}

function run(file, args) {
  return new Promise((resolve) => {
    execFile(file[0], [...file.slice(1), ...args], { maxBuffer: 1 << 24 }, (error, stdout, stderr) =>
      resolve({ status: error ? error.code : 0, stdout, stderr }));
  });
}

// The native program in `dir`, and the same program built for Node.
const native = (dir, args) => run([path.join(dir, 'fjordvue')], args);
const wasm = (dir, args) => run([process.execPath, '--no-experimental-fetch', path.join(dir, 'fjordvue-node.js')], args);

module.exports = { root, nativeBin, webBin, folder, native, wasm };
