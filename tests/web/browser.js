// What the browser tests and the measurements share: Debian's Chromium found and started headless,
// a copy of the built page served on 127.0.0.1 with every request counted, and the page's own
// account of how it started (window.newsproofBoot, Module.newsproof).
'use strict';
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const puppeteer = require('puppeteer-core');
const { serve } = require('../../web/serve.js');

const root = path.resolve(__dirname, '../..');
const pageDir = process.env.NEWSPROOF_WEB_PAGE || path.join(root, 'build/web/page');
const shots = path.join(root, 'build/web/test-shots');

function findChromium() {
  if (process.env.NEWSPROOF_CHROMIUM) return process.env.NEWSPROOF_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
      const file = path.join(dir, name);
      if (fs.existsSync(file)) return file;
    }
  }
  throw new Error('No Chromium on PATH: install Debian\'s chromium or set NEWSPROOF_CHROMIUM');
}

function chromiumArgs() {
  const args = [
    '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-first-run', '--disable-quic',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--autoplay-policy=no-user-gesture-required',
  ];
  // Chromium refuses to start as root inside its sandbox; users are not root, so only then.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  return args;
}

// A browser with a profile of its own (its service workers and caches start empty).
async function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'newsproof-chromium-'));
  const browser = await puppeteer.launch({ executablePath: findChromium(), headless: true, args: chromiumArgs(), userDataDir: profile });
  return {
    browser,
    async close() {
      await browser.close();
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

// The built page copied into a folder of its own (a test may stamp a new build into it), served
// with every answered request recorded; close() takes the server off the network at once.
async function servedCopy(from = pageDir) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'newsproof-page-'));
  // The times too: the server passes over a gzipped twin older than its file.
  fs.cpSync(from, dir, { recursive: true, preserveTimestamps: true });
  const requests = [];
  const server = await serve(dir, 0, { onRequest: (url, status) => requests.push({ url, status }) });
  return {
    dir,
    requests,
    url: `http://127.0.0.1:${server.address().port}/`,
    close() {
      if (!server.listening) return;
      server.close();
      server.closeAllConnections();
    },
    remove() {
      fs.rmSync(dir, { recursive: true, force: true });
    },
  };
}

function pause(ms) { return new Promise((r) => setTimeout(r, ms)); }

// Waits for the game's first drawn frame; returns its time after navigation began.
async function firstFrame(page, timeout = 60000) {
  await page.waitForFunction(() => window.Module && Module.newsproof && Module.newsproof.firstFrameMs !== null, { timeout });
  return page.evaluate(() => Module.newsproof.firstFrameMs);
}

// The page's time of the first log line matching pattern after index `after`, or null.
async function logTime(page, source, after = 0) {
  return page.evaluate((src, from) => {
    const re = new RegExp(src);
    const lines = window.newsproofBoot.logTimes;
    for (let i = from; i < lines.length; i++) if (re.test(lines[i][1])) return { ms: lines[i][0], index: i };
    return null;
  }, source, after);
}

async function waitForLogTime(page, source, after = 0, timeout = 60000) {
  const end = Date.now() + timeout;
  for (;;) {
    const hit = await logTime(page, source, after);
    if (hit) return hit;
    if (Date.now() > end) throw new Error(`no log line /${source}/ within ${timeout} ms`);
    await pause(50);
  }
}

module.exports = { root, pageDir, shots, findChromium, chromiumArgs, launch, servedCopy, pause, firstFrame, waitForLogTime };
