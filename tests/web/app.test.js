// The page as an installed app: its manifest and icons, offline starts from the service worker's
// cache, a new build picked up and announced, one copy across tabs, the loading bar's honesty,
// and a round lasting the same real time whatever the display's frame rate.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');
const { root, pageDir, shots, launch, servedCopy, pause, firstFrame, waitForLogTime } = require('./browser.js');

const kLandscape = { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true };
const report = {};
const reportFile = path.join(root, 'build/web/app-test-report.json');

before(() => {
  assert.ok(fs.existsSync(path.join(pageDir, 'sw.js')), `no stamped page in ${pageDir}: run bash scripts/web.sh --build-only`);
  fs.mkdirSync(shots, { recursive: true });
});
after(() => fs.writeFileSync(reportFile, JSON.stringify(report, null, 2) + '\n'));

// A served copy of the page and a browser of its own for one test, both gone after it.
async function withBrowser(body) {
  const site = await servedCopy();
  const chrome = await launch();
  try {
    await body(site, chrome.browser);
  } finally {
    await chrome.close();
    site.close();
    site.remove();
  }
}

async function openPage(browser, url, viewport = kLandscape) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  await page.goto(url);
  return page;
}

// The service worker controls the page and holds this build's files.
async function cached(page) {
  await page.waitForFunction(async () => {
    if (!navigator.serviceWorker.controller) return false;
    const names = await caches.keys();
    return names.includes('newsproof-' + newsproofBuild.version);
  }, { timeout: 90000, polling: 200 });
}

function pngSize(file) {
  const b = fs.readFileSync(file);
  assert.equal(b.toString('latin1', 1, 4), 'PNG', `${file} is no PNG`);
  return [b.readUInt32BE(16), b.readUInt32BE(20)];
}

test('the manifest and its icons are served and valid, with the cache lifetimes a server should send', async () => {
  const site = await servedCopy();
  try {
    const res = await fetch(site.url + 'manifest.webmanifest');
    assert.equal(res.status, 200);
    assert.match(res.headers.get('content-type'), /application\/manifest\+json/);
    const manifest = await res.json();
    assert.equal(manifest.name, 'Newsproof');
    assert.equal(manifest.short_name, 'Newsproof');
    assert.equal(manifest.orientation, 'landscape');
    assert.equal(manifest.start_url, './');
    for (const colour of [manifest.theme_color, manifest.background_color]) assert.match(colour, /^#[0-9A-F]{6}$/i);
    const wanted = [['192x192', 'any'], ['512x512', 'any'], ['512x512', 'maskable']];
    for (const [sizes, purpose] of wanted) {
      const icon = manifest.icons.find((i) => i.sizes === sizes && i.purpose === purpose);
      assert.ok(icon, `no ${purpose} icon of ${sizes}`);
      const got = await fetch(site.url + icon.src);
      assert.equal(got.status, 200, icon.src);
      const file = path.join(site.dir, icon.src);
      assert.deepEqual(pngSize(file).join('x'), sizes, icon.src);
    }
    // A maskable icon fills its square to the corners (a launcher cuts its own shape out of it).
    const corner = execFileSync('convert', [path.join(site.dir, 'icon-maskable-512.png'), '-format', '%[fx:p{2,2}.a]', 'info:']).toString();
    assert.equal(Number(corner), 1, 'the maskable icon has transparent corners');
    fs.copyFileSync(path.join(site.dir, 'icon-maskable-512.png'), path.join(shots, 'app-icon-maskable.png'));

    const build = JSON.parse(/var newsproofBuild = (\{.*\});/.exec(fs.readFileSync(path.join(site.dir, 'index.html'), 'utf8'))[1]);
    const cases = [
      ['', /^no-cache$/],
      ['sw.js', /^no-cache$/],
      [build.wasm.name, /max-age=31536000/],
      [build.data.name, /max-age=31536000/],
      [build.js.name, /max-age=31536000/],
    ];
    for (const [file, lifetime] of cases) {
      const head = await fetch(site.url + file, { method: 'HEAD' });
      assert.equal(head.status, 200, file);
      assert.match(head.headers.get('cache-control'), lifetime, file || 'index.html');
    }
    // Unchanged since the browser's copy: answered without a body.
    const again = await fetch(site.url, { headers: { 'If-Modified-Since': new Date(Date.now() + 1000).toUTCString() } });
    assert.equal(again.status, 304);
  } finally {
    site.close();
    site.remove();
  }
});

test('after one visit the page starts from its cache, and plays a round with the network off', async () => {
  await withBrowser(async (site, browser) => {
    const page = await openPage(browser, site.url);
    await firstFrame(page);
    // The first visit asks for each large file once (the page's preload hints and its own fetches
    // share one request), and the wasm and the data arrive compressed.
    const build = await page.evaluate(() => newsproofBuild);
    const large = site.requests.filter((r) => /\.[0-9a-f]{16}\.(js|wasm|data)$/.test(r.url)).map((r) => r.url.slice(1));
    assert.deepEqual(large.sort(), [build.js.name, build.wasm.name, build.data.name].sort());
    const packed = await page.evaluate(() => performance.getEntriesByType('resource')
      .filter((r) => /\.(wasm|data)$/.test(r.name)).map((r) => r.encodedBodySize < r.decodedBodySize));
    assert.deepEqual(packed, [true, true], 'the wasm and the data should come gzipped');
    await cached(page);
    // The second visit asks the server for nothing but the worker's own update check.
    site.requests.length = 0;
    await page.reload();
    await firstFrame(page);
    const fetched = site.requests.filter((r) => !/^\/sw\.js/.test(r.url));
    assert.deepEqual(fetched, [], 'the second visit downloaded files');

    site.close();  // the network is gone
    await pause(200);
    await page.goto(site.url + '?practice=DontShare');
    await firstFrame(page);
    const start = await waitForLogTime(page, '^\\[info\\] Instruction: ');
    await waitForLogTime(page, '^\\[info\\] You (won|failed) the minigame!', start.index);
    await page.screenshot({ path: path.join(shots, 'offline-round.png') });
    assert.equal(await page.evaluate(() => Module.newsproof.store), 'kept');
  });
});

test('a new build served is picked up and announced once at the menu', async () => {
  await withBrowser(async (site, browser) => {
    const page = await openPage(browser, site.url);
    await firstFrame(page);
    await cached(page);
    const first = await page.evaluate(() => newsproofBuild.version);

    // A new build: the page's own file changed, stamped as the build stamps it.
    const web = fs.mkdtempSync(path.join(site.dir, '..', 'newsproof-web-'));
    fs.cpSync(path.join(root, 'web'), web, { recursive: true });
    fs.appendFileSync(path.join(web, 'index.html'), '<!-- rebuilt -->\n');
    execFileSync('node', [path.join(web, 'stamp.js'), web, path.join(root, 'packaging/newsproof.svg'), site.dir]);
    fs.rmSync(web, { recursive: true, force: true });

    await page.reload();  // still the old build, from the cache; its worker finds the new one
    await firstFrame(page);
    assert.equal(await page.evaluate(() => newsproofBuild.version), first);
    await page.waitForFunction(() => newsproofBoot.updateReady, { timeout: 90000 });
    assert.equal(await page.$eval('#notice', (el) => (el.hidden ? '' : el.textContent)), 'A new version is ready');
    await page.screenshot({ path: path.join(shots, 'update-notice.png') });

    await page.reload();  // the new build now, and no second notice
    await firstFrame(page);
    assert.notEqual(await page.evaluate(() => newsproofBuild.version), first);
    await pause(1500);
    assert.equal(await page.evaluate(() => newsproofBoot.updateReady), false);
  });
});

test('a second tab says the game is open in another one, and starts only when that one closes', async () => {
  await withBrowser(async (site, browser) => {
    const first = await openPage(browser, site.url);
    await firstFrame(first);
    const second = await openPage(browser, site.url);
    await second.waitForFunction(() => window.newsproofBoot && newsproofBoot.tab === 'waiting', { timeout: 10000 });
    await pause(1000);
    const state = await second.evaluate(() => ({
      card: !document.getElementById('tabs').hidden && document.getElementById('tabs').textContent,
      game: !!(window.Module && Module.newsproof),
    }));
    assert.match(state.card || '', /already open in another tab/);
    assert.equal(state.game, false, 'the second tab started the game');
    await second.screenshot({ path: path.join(shots, 'second-tab.png') });
    await first.close();
    await firstFrame(second);
  });
});

test('the loading bar reaches its end only when the wasm and the data have arrived', async () => {
  await withBrowser(async (site, browser) => {
    const page = await browser.newPage();
    await page.setViewport(kLandscape);
    const cdp = await page.createCDPSession();
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 40, downloadThroughput: 1.5e6, uploadThroughput: 1e6 });
    // Every change of the bar, recorded by the page itself as it happens: a poll from here can miss
    // a label that shows only for a moment on a busy machine.
    await page.evaluateOnNewDocument(() => {
      window.__bar = [];
      const note = () => {
        const fill = document.getElementById('bar-fill');
        const label = document.getElementById('bar-label');
        if (!fill || !label) return;
        window.__bar.push({ width: parseFloat(fill.style.width) || 0, label: label.textContent, at: Date.now() });
      };
      new MutationObserver(note).observe(document, { subtree: true, childList: true, characterData: true, attributes: true });
    });
    await page.goto(site.url, { waitUntil: 'domcontentloaded' });
    let shot = false;
    for (;;) {
      const s = await page.evaluate(() => ({
        width: parseFloat(document.getElementById('bar-fill').style.width) || 0,
        shown: !document.getElementById('loader').hidden,
      }));
      if (!s.shown) break;
      if (!shot && s.width > 30) {
        shot = true;
        await page.screenshot({ path: path.join(shots, 'loading-bar.png') });
      }
      await pause(40);
    }
    // When the last byte of each file arrived, by the page's own clock (its resource timings).
    const ends = await page.evaluate(() => performance.getEntriesByType('resource')
      .filter((e) => /\.(wasm|data)$/.test(new URL(e.name).pathname))
      .map((e) => ({ ext: new URL(e.name).pathname.split('.').pop(), end: performance.timeOrigin + e.responseEnd })));
    const firstEnd = (ext) => Math.min(...ends.filter((e) => e.ext === ext).map((e) => e.end));
    const arrived = Math.max(firstEnd('wasm'), firstEnd('data'));
    assert.ok(Number.isFinite(arrived), `the page's timings lack the wasm or the data: ${JSON.stringify(ends)}`);
    const samples = (await page.evaluate(() => window.__bar)).map((s) => ({ ...s, bothArrived: s.at >= arrived }));
    const partial = samples.filter((s) => s.width > 0 && s.width < 100);
    assert.ok(partial.length >= 3, `the bar should move through the download: ${JSON.stringify(samples.slice(0, 5))}`);
    for (const s of samples.filter((x) => x.width >= 100)) {
      // The page's clock against the page's clock; a few ms for the timing's rounding.
      assert.ok(s.bothArrived || s.at >= arrived - 5, `full ${arrived - s.at} ms before the files arrived`);
    }
    assert.ok(samples.some((s) => s.label === 'Starting…'), 'no "Starting…" after the download');
    assert.ok(samples.filter((s) => s.label === 'Starting…').every((s) => s.width >= 100));
  });
});

// rAF at a display's rate: 120 or 30 times a second, from a timer (headless Chromium draws at 60).
function displayAt(hz) {
  return `(() => {
    const period = 1000 / ${hz};
    let next = performance.now();
    window.requestAnimationFrame = (fn) => {
      next = Math.max(next + period, performance.now());
      return setTimeout(() => fn(performance.now()), next - performance.now());
    };
    window.cancelAnimationFrame = (id) => clearTimeout(id);
  })()`;
}

test('at 120 Hz and 30 Hz a round lasts the same real time as at 60', async () => {
  const lengths = {};
  await withBrowser(async (site, browser) => {
    for (const hz of [60, 120, 30]) {
      const page = await browser.newPage();
      // Small frames, so that a busy machine's stalls (which the game skips over rather than race
      // to catch up) do not stand in for the display's rate.
      await page.setViewport({ ...kLandscape, deviceScaleFactor: 1 });
      if (hz !== 60) await page.evaluateOnNewDocument(displayAt(hz));
      await page.evaluateOnNewDocument(() => {
        window.newsproofFrames = 0;
        const raf = window.requestAnimationFrame;
        window.requestAnimationFrame = (fn) => raf((t) => { window.newsproofFrames++; fn(t); });
      });
      await page.goto(site.url + '?practice=DontShare&seed=4');
      await firstFrame(page);
      const start = await waitForLogTime(page, '^\\[info\\] Instruction: ');
      const frames0 = await page.evaluate(() => window.newsproofFrames);
      const end = await waitForLogTime(page, '^\\[info\\] You (won|failed) the minigame!', start.index);
      const frames = (await page.evaluate(() => window.newsproofFrames)) - frames0;
      lengths[hz] = { ms: Math.round(end.ms - start.ms), fps: Math.round(frames * 1000 / (end.ms - start.ms)) };
      await page.close();
    }
    report.roundAtFrameRates = lengths;
    for (const hz of [120, 30]) {
      const ratio = lengths[hz].ms / lengths[60].ms;
      assert.ok(Math.abs(ratio - 1) <= 0.02, `a round at ${hz} Hz lasts ${lengths[hz].ms} ms, at 60 Hz ${lengths[60].ms} ms`);
    }
  });
});
