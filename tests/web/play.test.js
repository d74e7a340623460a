// The browser build as a phone plays it: headless Chromium (Debian's, found on PATH or in
// NEWSPROOF_CHROMIUM) driven by puppeteer-core with touch emulation, against the built page in
// build/web/page served on 127.0.0.1. Touches go to screen positions worked out from the game's
// design coordinates (1920x1080, origin bottom left) through the same 16:9 letterbox the game uses.
// Screenshots land in build/web/test-shots/, timings in build/web/test-report.json.
// Run by tests/web/run.sh, which builds the page and installs what this needs.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const puppeteer = require('puppeteer-core');
const { serve } = require('../../web/serve.js');
const { findChromium } = require('./browser.js');

const root = path.resolve(__dirname, '../..');
const pageDir = process.env.NEWSPROOF_WEB_PAGE || path.join(root, 'build/web/page');
const shots = path.join(root, 'build/web/test-shots');
const storeFileName = 'prefs.sqlite';  // in the data folder the game names to the page at start

// Where the menu's controls are, in design pixels (src/menu/MainMenuScene.cpp).
const kPlay = [1530, 610];
const kPracticeClose = [1680, 920];  // the close button of the practice suggestion's card
const kFeedbackClose = [1640, 900];  // the close button of the feedback request after the first run
const kHowToPlay = [220, 100];
const kYourData = [1240, 250];  // on the help panel
const kEraseMyData = [1170, 270];  // on the data panel, then its confirmation beside it
const kYesEraseItAll = [920, 270];
const kDesign = [1920, 1080];
// A phone on its side and upright: CSS pixels at three device pixels each.
const kLandscape = { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true };
const kPortrait = { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: false };
const kFirstFrameLimitMs = 10000;  // a few seconds here, with room for a busy machine

let server, baseUrl, browser, profile;
const report = {};

before(async () => {
  assert.ok(fs.existsSync(path.join(pageDir, 'newsproof.wasm')), `no built page in ${pageDir}: run bash scripts/web.sh --build-only`);
  fs.mkdirSync(shots, { recursive: true });
  server = await serve(pageDir, 0);
  baseUrl = `http://127.0.0.1:${server.address().port}/`;
  profile = fs.mkdtempSync(path.join(os.tmpdir(), 'newsproof-chromium-'));
  const args = [
    '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-first-run', '--disable-quic',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
  ];
  // Chromium refuses to start as root inside its sandbox; users are not root, so only then.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  browser = await puppeteer.launch({ executablePath: findChromium(), headless: true, args, userDataDir: profile });
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
  if (profile) fs.rmSync(profile, { recursive: true, force: true });
  fs.writeFileSync(path.join(root, 'build/web/test-report.json'), JSON.stringify(report, null, 2) + '\n');
});

// One page of the game with its log (the game's stderr arrives as console lines).
class Game {
  constructor(page) {
    this.page = page;
    this.log = [];
    this.errors = [];
    page.on('console', (m) => this.log.push(m.text()));
    page.on('pageerror', (e) => this.errors.push(String(e && e.message || e)));
  }

  static async open(viewport, query = '', prepare) {
    const page = await browser.newPage();
    await page.setViewport(viewport);
    if (prepare) await page.evaluateOnNewDocument(prepare);
    const game = new Game(page);
    await game.load(() => page.goto(baseUrl + query));
    return game;
  }

  // Loads (or reloads) and waits for the first drawn frame; returns its time after navigation began.
  async load(navigate) {
    this.log.length = 0;
    await navigate();
    await this.page.waitForFunction(() => window.Module && Module.newsproof && Module.newsproof.firstFrameMs !== null,
      { timeout: 60000 });
    const ms = await this.page.evaluate(() => Module.newsproof.firstFrameMs);
    await this.page.evaluate(() => {
      // Every mouse event the page sees; a touch must not arrive as one too.
      window.newsproofMouseEvents = 0;
      for (const type of ['mousedown', 'mouseup', 'click']) {
        window.addEventListener(type, () => window.newsproofMouseEvents++, true);
      }
    });
    return ms;
  }

  lines(pattern) { return this.log.filter((l) => pattern.test(l)); }

  async waitForLog(pattern, { after = 0, timeout = 30000 } = {}) {
    const end = Date.now() + timeout;
    for (;;) {
      const i = this.log.findIndex((l, n) => n >= after && pattern.test(l));
      if (i >= 0) return i;
      if (this.errors.length) throw new Error('the page failed: ' + this.errors.join('; '));
      if (Date.now() > end) {
        throw new Error(`no log line ${pattern} within ${timeout} ms; the last lines:\n  ` + this.log.slice(-12).join('\n  '));
      }
      await new Promise((r) => setTimeout(r, 50));
    }
  }

  // A design point to page coordinates, through the letterbox of the canvas as it is now.
  async at([x, y]) {
    const r = await this.page.evaluate(() => {
      const b = Module.canvas.getBoundingClientRect();
      return { left: b.left, top: b.top, width: b.width, height: b.height };
    });
    const scale = Math.min(r.width / kDesign[0], r.height / kDesign[1]);
    const left = r.left + (r.width - kDesign[0] * scale) / 2;
    const top = r.top + (r.height - kDesign[1] * scale) / 2;
    return [left + x * scale, top + (kDesign[1] - y) * scale];
  }

  async tap(design) {
    const [x, y] = await this.at(design);
    await this.page.touchscreen.tap(x, y);
  }

  async swipe(from, to, steps = 8) {
    const [x0, y0] = await this.at(from);
    const [x1, y1] = await this.at(to);
    await this.page.touchscreen.touchStart(x0, y0);
    for (let i = 1; i <= steps; i++) {
      await this.page.touchscreen.touchMove(x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps);
      await pause(16);
    }
    await this.page.touchscreen.touchEnd();
  }

  async shot(name) {
    await this.page.screenshot({ path: path.join(shots, name) });
  }

  state() { return this.page.evaluate(() => Module.newsproof); }

  // The store's file as the page's file system holds it, read with the sqlite3 tool.
  async pref(key) {
    assert.match(key, /^\w+$/);
    const { file, bytes } = await this.page.evaluate((name) => {
      const file = Module.newsproof.folder + '/' + name;
      try {
        return { file, bytes: Array.from(Module.FS.readFile(file)) };
      } catch (e) {
        return { file, bytes: null };
      }
    }, storeFileName);
    assert.ok(bytes, `no ${file} in the page's file system`);
    const copy = path.join(profile, 'prefs-copy.sqlite');
    fs.writeFileSync(copy, Buffer.from(bytes));
    const value = execFileSync('sqlite3', [copy, `SELECT value FROM prefs WHERE key = '${key}'`]).toString().trim();
    return value === '' ? null : value;
  }

  // Waits until the page has written everything to IndexedDB (a save follows the frame of a change).
  async settle() {
    await pause(300);
    await this.page.waitForFunction(() => {
      const n = Module.newsproof;
      return n.store !== 'kept' || (!n.saving && n.savedStamp === n.currentStamp());
    }, { timeout: 10000 });
  }
}

function pause(ms) { return new Promise((r) => setTimeout(r, ms)); }

// Plays the run that has just started until it is over: the first round is touched (a swipe across
// the play area); rounds are won with the tester's up key until one is won, so the run earns coins,
// and the rest are lost with the down key. Returns the run record the game logs at game over.
async function playRun(game, { shots: withShots }) {
  let from = game.lines(/^\[info\] Instruction: /).length ? 0 : await game.waitForLog(/^\[info\] Instruction: /);
  let won = false;
  for (let round = 0; ; round++) {
    from = await game.waitForLog(/^\[info\] Instruction: /, { after: from });
    await pause(1200);  // the instruction shows, then the round is on
    if (round === 0 && withShots) {
      await game.shot('minigame.png');
      await game.swipe([700, 500], [1300, 520]);
    }
    await game.page.keyboard.press(won ? 'ArrowDown' : 'ArrowUp');
    const result = await game.waitForLog(/^\[info\] You (won|failed) the minigame!/, { after: from });
    won = won || /won/.test(game.log[result]);
    from = result + 1;
    if (round === 0 && withShots) {
      await pause(1500);
      await game.shot('results.png');
    }
    const next = await Promise.race([
      game.waitForLog(/^\[info\] Game over!/, { after: from }).then(() => 'over'),
      game.waitForLog(/^\[info\] Instruction: /, { after: from }).then(() => 'next'),
    ]);
    if (next === 'over') break;
    assert.ok(round < 12, 'the run does not end');
  }
  const record = game.lines(/^\[info\] \{"playerID"/).pop();
  assert.ok(record, 'no run record at game over');
  return JSON.parse(record.replace(/^\[info\] /, ''));
}

test('a phone plays a run by touch, and a reload keeps the coins, the player and the game count', async () => {
  const game = await Game.open(kLandscape, '?seed=5');
  report.firstFrameMs = await game.state().then((s) => Math.round(s.firstFrameMs));
  assert.ok(report.firstFrameMs < kFirstFrameLimitMs, `first frame after ${report.firstFrameMs} ms`);
  assert.equal((await game.state()).store, 'kept');

  // The page fills the screen and draws at the device's pixel density, at most two pixels to one.
  const canvas = await game.page.evaluate(() => ({ w: Module.canvas.width, h: Module.canvas.height, dpr: devicePixelRatio }));
  assert.deepEqual(canvas, { w: kLandscape.width * 2, h: kLandscape.height * 2, dpr: 2 });
  await pause(1500);
  await game.shot('menu.png');

  // The first Play suggests practice; its card closes, and the next Play starts the run.
  await game.tap(kPlay);
  await pause(800);
  await game.shot('practice-suggestion.png');
  assert.equal(game.lines(/Instruction: /).length, 0, 'the first Play should suggest practice, not start a run');
  await game.tap(kPracticeClose);
  await pause(600);
  await game.tap(kPlay);
  await game.waitForLog(/^\[info\] Instruction: /);

  // A touch is one pointer: the browser made no mouse events of it, and it unlocked the sound.
  assert.equal(await game.page.evaluate(() => window.newsproofMouseEvents), 0, 'touches also arrived as mouse events');
  const audio = await game.page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state);
  assert.equal(audio, 'running', 'the first touch should start the sound');

  const first = await playRun(game, { shots: true });
  assert.equal(first.gameNumber, 1);
  await pause(800);
  await game.shot('gameover.png');
  // Back in the menu after the run, which asks once for feedback; its card closes.
  await pause(4500);
  await game.shot('menu-after-run.png');
  await game.tap(kFeedbackClose);
  await pause(600);
  await game.settle();
  const coins = Number(await game.pref('coins'));
  assert.ok(coins > 0, `a run with a won round should pay coins, the store holds ${coins}`);
  // Every file of the folder is kept, the local game service's own store too; its log is not.
  const kept = await game.page.evaluate(() => Module.FS.readdir('/newsproof-kept'));
  assert.ok(kept.includes('prefs.sqlite') && kept.includes('game_service.sqlite') && !kept.includes('game.log'),
    `IndexedDB keeps ${kept.join(', ')}`);

  // Reloaded, the page finds the same store: the coins, the same player, the next game number.
  report.reloadFirstFrameMs = Math.round(await game.load(() => game.page.reload()));
  assert.equal((await game.state()).store, 'kept');
  assert.equal(Number(await game.pref('coins')), coins);
  assert.equal(await game.pref('playedBefore'), '1');
  assert.equal(await game.pref('feedbackGiven'), '1');

  assert.equal(game.lines(/Generated playerID/).length, 0, 'the player id should survive the reload');
  await pause(1500);
  await game.shot('menu-after-reload.png');
  await game.tap(kPlay);  // played before, and feedback asked for already: a run at once
  const second = await playRun(game, { shots: false });
  assert.equal(second.playerID, first.playerID);
  assert.equal(second.gameNumber, 2);
  await game.page.close();
});

test('a phone held upright gets the "Turn your phone" card and a paused game; turned back, it plays on', async () => {
  const game = await Game.open(kLandscape, '?seed=9');
  await pause(1000);
  await game.page.evaluate(() => {
    window.newsproofSteps = 0;
    const after = Module.postMainLoop;
    Module.postMainLoop = function () { window.newsproofSteps++; return after.apply(this, arguments); };
  });
  await game.page.setViewport(kPortrait);
  await pause(800);
  const upright = await game.page.evaluate(() => ({
    card: !document.getElementById('turn').hidden, text: document.getElementById('turn').textContent,
    width: document.getElementById('turn').getBoundingClientRect().width, steps: window.newsproofSteps,
  }));
  assert.ok(upright.card && /Turn your phone/.test(upright.text), 'no card upright');
  assert.equal(upright.width, kPortrait.width, 'the card should cover the screen');
  await game.shot('portrait.png');
  await game.tap(kPlay);  // nothing plays while upright
  await pause(1000);
  assert.equal(await game.page.evaluate(() => window.newsproofSteps), upright.steps, 'the game ran on while upright');
  assert.equal(game.lines(/Instruction: /).length, 0);

  await game.page.setViewport(kLandscape);
  await pause(800);
  assert.equal(await game.page.$eval('#turn', (el) => el.hidden), true);
  assert.ok(await game.page.evaluate((n) => window.newsproofSteps > n, upright.steps), 'the game did not resume');
  const canvas = await game.page.evaluate(() => ({ w: Module.canvas.width, h: Module.canvas.height }));
  assert.deepEqual(canvas, { w: kLandscape.width * 2, h: kLandscape.height * 2 });
  await game.tap(kPlay);  // this profile has played before: Play starts a run
  await game.waitForLog(/^\[info\] Instruction: /);
  assert.equal(await game.page.evaluate(() => window.newsproofMouseEvents), 0);
  await game.page.close();
});

test('a browser that refuses storage still plays, with a one-line notice', async () => {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(kLandscape);
  await page.evaluateOnNewDocument(() => {
    Object.defineProperty(window, 'indexedDB', {
      get() { throw new DOMException('The user denied permission to access the database.', 'SecurityError'); },
    });
  });
  const game = new Game(page);
  await game.load(() => page.goto(baseUrl));
  const state = await game.state();
  assert.equal(state.store, 'refused');
  const notice = await page.$eval('#notice', (el) => ({ text: el.textContent, shown: !el.hidden, height: el.getBoundingClientRect().height }));
  assert.ok(notice.shown && /does not keep your progress/.test(notice.text), JSON.stringify(notice));
  assert.ok(notice.height < 40, 'the notice should be one line');
  await pause(1200);
  await game.tap(kPlay);
  await pause(600);
  await game.tap(kPracticeClose);
  await pause(600);
  await game.tap(kPlay);
  await game.waitForLog(/^\[info\] Instruction: /);
  await game.shot('refused-store.png');
  await context.close();
});

test('a browser whose storage is full keeps playing and says so once', async () => {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(kLandscape);
  await page.evaluateOnNewDocument(() => {
    IDBObjectStore.prototype.put = function () { throw new DOMException('The quota has been exceeded.', 'QuotaExceededError'); };
  });
  const game = new Game(page);
  await game.load(() => page.goto(baseUrl));
  await page.waitForFunction(() => Module.newsproof.store === 'refused', { timeout: 10000 });
  assert.match(await page.$eval('#notice', (el) => el.textContent), /quota/);
  await pause(1200);
  await game.tap(kPlay);
  await pause(600);
  await game.tap(kPracticeClose);
  await pause(600);
  await game.tap(kPlay);
  await game.waitForLog(/^\[info\] Instruction: /);
  assert.equal(game.lines(/does not keep your progress/).length, 1, 'the notice comes once');
  await context.close();
});

test('a desktop browser plays by mouse', async () => {
  const context = await browser.createBrowserContext();  // a visitor of its own, with an empty store
  const page = await context.newPage();
  await page.setViewport({ width: 1280, height: 800, deviceScaleFactor: 1 });
  const game = new Game(page);
  await game.load(() => page.goto(baseUrl));
  await pause(1200);
  for (const at of [kPlay, kPracticeClose, kPlay]) {
    const [x, y] = await game.at(at);
    await page.mouse.click(x, y);
    await pause(700);
  }
  await game.waitForLog(/^\[info\] Instruction: /);
  await context.close();
});

test('erasing the data in the browser empties the store and starts the page afresh', async () => {
  const game = await Game.open(kLandscape);  // the first tests' profile: it has coins
  assert.ok(Number(await game.pref('coins')) > 0, 'this test follows the run that earned coins');
  await pause(1200);
  await game.tap(kHowToPlay);
  await pause(800);
  await game.tap(kYourData);
  await pause(800);
  await game.tap(kEraseMyData);
  await pause(600);
  await game.shot('erase-confirm.png');
  const reloaded = game.page.waitForNavigation({ timeout: 15000 });
  await game.tap(kYesEraseItAll);
  await game.waitForLog(/Every preference erased; the game closes/);
  await game.load(() => reloaded);
  assert.equal(await game.pref('coins'), null);
  assert.equal(await game.pref('playedBefore'), null);
  await game.page.close();
});
