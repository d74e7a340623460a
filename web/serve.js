// Serves the built page folder on 127.0.0.1 only, with the types browsers insist on (a .wasm must be
// application/wasm to compile while it downloads), gzip where the browser takes it, and the cache
// lifetimes a real server should send too: a year for files named by their content's hash
// (newsproof.<hash>.wasm, ...: a new build has new names), and "ask again every time" (no-cache,
// answered 304 while unchanged) for everything else: index.html, sw.js, the manifest, the icons.
//   node web/serve.js FOLDER [PORT]   (PORT 0 picks a free one)
// Tests require() it and call serve(folder, port, { onRequest }), which resolves to the listening
// server; onRequest(path, status) hears of every answer.
'use strict';
const http = require('http');
const fs = require('fs');
const path = require('path');

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.svg': 'image/svg+xml',
};

const hashed = /\.[0-9a-f]{16}\.(js|wasm|data)$/;

function cacheControl(file) {
  return hashed.test(file) ? 'public, max-age=31536000, immutable' : 'no-cache';
}

function serve(folder, port, { onRequest } = {}) {
  const root = path.resolve(folder);
  const server = http.createServer((req, res) => {
    if (onRequest) res.on('finish', () => onRequest(req.url, res.statusCode));
    let name;
    try {
      name = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname);
    } catch (e) {
      res.writeHead(400).end();
      return;
    }
    if (name.endsWith('/')) name += 'index.html';
    const file = path.resolve(root, '.' + name);
    // Only files inside the page folder, whatever the address asks for.
    if (file !== root && !file.startsWith(root + path.sep)) {
      res.writeHead(404).end();
      return;
    }
    fs.stat(file, (err, stat) => {
      if (err || !stat.isFile()) {
        res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found');
        return;
      }
      const headers = {
        'Content-Type': types[path.extname(file)] || 'application/octet-stream',
        'Cache-Control': cacheControl(file),
        'Last-Modified': stat.mtime.toUTCString(),
        'Vary': 'Accept-Encoding',
      };
      const since = Date.parse(req.headers['if-modified-since'] || '');
      if (!Number.isNaN(since) && Math.floor(stat.mtimeMs / 1000) * 1000 <= since) {
        res.writeHead(304, headers).end();
        return;
      }
      let body = file, size = stat.size;
      // scripts/web.sh leaves FILE.gz beside each large file; a stale one (older than FILE) is passed over.
      if (/\bgzip\b/.test(req.headers['accept-encoding'] || '')) {
        try {
          const packed = fs.statSync(file + '.gz');
          if (packed.mtimeMs >= stat.mtimeMs) {
            body = file + '.gz';
            size = packed.size;
            headers['Content-Encoding'] = 'gzip';
          }
        } catch (e) {
          // no packed copy: the file as it is
        }
      }
      headers['Content-Length'] = size;
      res.writeHead(200, headers);
      if (req.method === 'HEAD') res.end();
      else fs.createReadStream(body).pipe(res);
    });
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve(server));
  });
}

module.exports = { serve };

if (require.main === module) {
  const folder = process.argv[2];
  const port = Number(process.argv[3] || 8080);
  if (!folder || !fs.existsSync(path.join(folder, 'index.html')) || !Number.isInteger(port)) {
    console.error('usage: node web/serve.js PAGE_FOLDER [PORT]  (the folder must hold index.html)');
    process.exit(2);
  }
  serve(folder, port).then(
    (server) => console.log(`Newsproof is served at http://127.0.0.1:${server.address().port}/ (Ctrl+C stops)`),
    (err) => {
      console.error(`Cannot serve on 127.0.0.1:${port}: ${err.message}`);
      process.exit(1);
    });
}
