// The page with a screen reader and a game server: the live regions say a round's instruction,
// "Time is up" (assertively), the results card and each control the keys reach, in the page's
// language; and with ?server=URL the page signs in to a newsproof-server on 127.0.0.1 through the
// browser's fetch, posts the score of a run and shows the server's board with its ranks.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { spawn } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { root, shots, launch, servedCopy, pause, firstFrame } = require('./browser.js');

const kLandscape = { width: 844, height: 390, deviceScaleFactor: 2, isMobile: true, hasTouch: true, isLandscape: true };
const kDesign = [1920, 1080];
const kLeaderboard = [840, 100];  // the menu's Leaderboard button (src/menu/HomeView.cpp)
const kFeedbackClose = [1640, 900];  // the feedback request's close button, after the first run
const serverBinary = process.env.NEWSPROOF_SERVER || path.join(root, 'build/release/server/newsproof-server');

let chromium, site;

before(async () => {
  fs.mkdirSync(shots, { recursive: true });
  chromium = await launch();
  site = await servedCopy();
});

after(async () => {
  if (chromium) await chromium.close();
  if (site) { site.close(); site.remove(); }
});

async function open(query) {
  const page = await chromium.browser.newPage();
  await page.setViewport(kLandscape);
  const log = [];
  page.on('console', (m) => log.push(m.text()));
  await page.goto(site.url + query);
  await firstFrame(page);
  return { page, log };
}

async function waitForLog(log, pattern, timeout = 60000) {
  const end = Date.now() + timeout;
  for (;;) {
    const line = log.find((l) => pattern.test(l));
    if (line) return line;
    if (Date.now() > end) throw new Error(`no log line ${pattern} within ${timeout} ms; the last lines:\n  ` + log.slice(-10).join('\n  '));
    await pause(50);
  }
}

// The live region's words once they hold every one of the parts (checked each frame).
async function spoken(page, id, parts, timeout = 60000) {
  const handle = await page.waitForFunction((region, words) => {
    const text = document.getElementById(region).textContent;
    return words.every((w) => text.includes(w)) ? text : false;
  }, { timeout, polling: 'raf' }, id, parts);
  return handle.jsonValue();
}

async function tap(page, [x, y]) {
  const r = await page.evaluate(() => { const b = Module.canvas.getBoundingClientRect(); return [b.left, b.top, b.width, b.height]; });
  const scale = Math.min(r[2] / kDesign[0], r[3] / kDesign[1]);
  await page.touchscreen.tap(r[0] + (r[2] - kDesign[0] * scale) / 2 + x * scale, r[1] + (r[3] - kDesign[1] * scale) / 2 + (kDesign[1] - y) * scale);
}

test('a screen reader hears the round, Time is up, the results card and the control the keys reach', async () => {
  const { page, log } = await open('?seed=3&practice=Shredder');
  assert.equal(await page.evaluate(() => document.documentElement.lang), 'en');
  const regions = await page.evaluate(() => ['say-polite', 'say-now'].map((id) => {
    const el = document.getElementById(id);
    const box = el.getBoundingClientRect();
    return { live: el.getAttribute('aria-live'), area: box.width * box.height };
  }));
  assert.deepEqual(regions.map((r) => r.live), ['polite', 'assertive']);
  assert.ok(regions.every((r) => r.area <= 1), 'a live region is visible');

  const instruction = (await waitForLog(log, /^\[info\] Instruction: /)).replace(/^\[info\] Instruction: /, '');
  await spoken(page, 'say-polite', [instruction]);
  // Untouched, the clock runs out: said at once, then the card read whole.
  assert.equal(await spoken(page, 'say-now', ['Time is up']), 'Time is up');
  const why = (await waitForLog(log, /^\[info\] Why: /)).replace(/^\[info\] Why: /, '');
  const card = await spoken(page, 'say-polite', ['Ouch!', why, 'Level 1', 'score 0']);
  await page.screenshot({ path: path.join(shots, 'spoken-results.png') });

  // The first key shows the ring on a control of the results and names it; the next moves on.
  await page.keyboard.press('Tab');
  const first = await page.waitForFunction((was) => {
    const t = document.getElementById('say-polite').textContent;
    return t && t !== was ? t : false;
  }, { timeout: 10000, polling: 'raf' }, card).then((h) => h.jsonValue());
  await page.keyboard.press('Tab');
  const second = await page.waitForFunction((was) => {
    const t = document.getElementById('say-polite').textContent;
    return t && t !== was ? t : false;
  }, { timeout: 10000, polling: 'raf' }, first).then((h) => h.jsonValue());
  assert.ok(first.length < 40 && second.length < 40, `control names, not more: "${first}", "${second}"`);
  await page.close();
});

// newsproof-server on SQLite in a folder of its own, on a free loopback port, allowing the page's origin.
async function startServer(dir, origin) {
  const child = spawn(serverBinary, ['--db', `sqlite:${dir}/server.sqlite`, '--settings', path.join(root, 'content/settings.json'),
    '--allow-origin', origin], { stdio: ['ignore', 'pipe', 'pipe'] });
  let out = '';
  child.stdout.on('data', (d) => { out += d; });
  child.stderr.on('data', (d) => { out += d; });
  const end = Date.now() + 10000;
  for (;;) {
    const m = /http:\/\/127\.0\.0\.1:\d+/.exec(out);
    if (m && /listening/.test(out)) return { child, url: m[0] };
    if (child.exitCode !== null || Date.now() > end) throw new Error('the server did not start: ' + out);
    await pause(50);
  }
}

async function api(url, method, route, body, token) {
  const headers = { 'Content-Type': 'application/json' };
  if (token) headers.Authorization = 'Bearer ' + token;
  const r = await fetch(url + route, { method, headers, body: body ? JSON.stringify(body) : undefined, signal: AbortSignal.timeout(5000) });
  return { status: r.status, body: await r.json().catch(() => ({})) };
}

test('with ?server= the page signs in, posts a run\'s score and shows the board with ranks', { timeout: 240000 }, async () => {
  assert.ok(fs.existsSync(serverBinary), `no ${serverBinary}: build the release preset (cmake --build --preset release --target newsproof-server)`);
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'newsproof-web-server-'));
  const origin = site.url.replace(/\/$/, '');
  const server = await startServer(dir, origin);
  try {
    // Another player is on the board first, with a higher score than the page's run will make.
    const board = JSON.parse(fs.readFileSync(path.join(root, 'content/settings.json'), 'utf8')).gameService.ids.leaderboard_world_ranking;
    const other = await api(server.url, 'POST', '/v1/sessions/device', { deviceSecret: 'ab'.repeat(32) });
    assert.equal(other.status, 200);
    assert.equal((await api(server.url, 'PUT', '/v1/me/name', { name: 'Other' }, other.body.accessToken)).status, 200);
    const posted = await api(server.url, 'POST', `/v1/leaderboards/${board}/scores`,
      { reportId: 'cd'.repeat(16), score: 900, playSeconds: 60 }, other.body.accessToken);
    assert.equal(posted.status, 200, JSON.stringify(posted.body));

    const { page, log } = await open(`?seed=3&play&server=${encodeURIComponent(server.url)}`);
    await waitForLog(log, /Game service: the game server at http:\/\/127\.0\.0\.1/);
    await waitForLog(log, /Play login: True/, 30000);
    // One round won with the tester's up key, the rest lost with the down key: 300 points.
    let rounds = 0;
    for (let seen = 0; !log.some((l) => /Game over!/.test(l)); rounds++) {
      assert.ok(rounds < 8, 'the run does not end');
      const n = log.filter((l) => /^\[info\] Instruction: /.test(l)).length;
      if (n === seen) { await pause(100); rounds--; continue; }
      seen = n;
      await pause(1200);
      await page.keyboard.press(rounds === 0 ? 'ArrowUp' : 'ArrowDown');
      await pause(800);
    }
    await waitForLog(log, /Post score to Google Play: True/, 30000);

    // The server counted it once, and ranks the page's player second behind the other.
    const top = await api(server.url, 'GET', `/v1/leaderboards/${board}/top?limit=10`, null, other.body.accessToken);
    assert.equal(top.status, 200);
    assert.deepEqual(top.body.entries.map((e) => [e.rank, e.score]), [[1, 900], [2, 300]]);

    // Back in the menu (an advert may play first; after the first run the feedback prompt asks once,
    // closed by its cross) the board opens with the server's entries.
    await pause(6000);
    for (let i = 0; i < 4 && !log.some((l) => /Leaderboard shown:/.test(l)); i++) {
      await tap(page, kFeedbackClose);
      await pause(600);
      await tap(page, kLeaderboard);
      await pause(2000);
    }
    assert.match(await waitForLog(log, /Leaderboard shown:/, 10000), /Leaderboard shown: 2 at the top and 2 around the player from the game server/);
    await page.screenshot({ path: path.join(shots, 'server-board.png') });
    assert.ok(!log.some((l) => /Bearer|deviceSecret/.test(l)), 'a secret reached the console');
    await page.close();
  } finally {
    server.child.kill();
    fs.rmSync(dir, { recursive: true, force: true });
  }
});
