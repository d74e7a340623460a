// Serves the built page folder on 127.0.0.1 only, with the types browsers insist on (a .wasm must be
// application/wasm to compile while it downloads), gzip where the browser takes it, and no caching,
// so a rebuilt page is what loads.
//   node web/serve.js FOLDER [PORT]   (PORT 0 picks a free one)
// Tests require() it and call serve(folder, port), which resolves to the listening server.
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
};

function serve(folder, port) {
  const root = path.resolve(folder);
  const server = http.createServer((req, res) => {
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
        'Cache-Control': 'no-store',
        'Vary': 'Accept-Encoding',
      };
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
