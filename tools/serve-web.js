#!/usr/bin/env node
// Serves a folder of the browser build on localhost (nothing but the files, with the types the
// browser wants for them). As a program: serve-web.js DIR [PORT] prints the address and serves
// until stopped. As a module: serve(dir, {missing}) answers 404 for the names in `missing`, as a
// server that lost a file would.
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');

const kTypes = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.wasm': 'application/wasm',
  '.bmp': 'image/bmp', '.ttf': 'font/ttf', '.txt': 'text/plain; charset=utf-8', '.png': 'image/png',
};

function serve(dir, { port = 0, missing = [] } = {}) {
  const root = path.resolve(dir);
  const server = http.createServer((req, res) => {
    let name = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
    if (name.endsWith('/')) name += 'index.html';
    const file = path.join(root, path.normalize(name));
    if (!file.startsWith(root + path.sep) || missing.includes(path.basename(file))) {
      res.writeHead(404).end('not found');
      return;
    }
    fs.readFile(file, (err, bytes) => {
      if (err) {
        res.writeHead(404).end('not found');
        return;
      }
      res.writeHead(200, { 'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream',
                           'Cache-Control': 'no-store' });
      res.end(bytes);
    });
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => {
      resolve({ url: `http://127.0.0.1:${server.address().port}/`, close: () => new Promise((r) => server.close(r)) });
    });
  });
}

module.exports = { serve };

if (require.main === module) {
  const [dir, port] = process.argv.slice(2);
  if (!dir) {
    console.error('usage: serve-web.js DIR [PORT]');
    process.exit(2);
  }
  serve(dir, { port: Number(port || 0) }).then(({ url }) => console.log(url));
}
