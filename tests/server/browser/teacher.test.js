// The teacher's page and the projector board in headless Chromium (Debian's, driven by
// puppeteer-core) against a running newsproof-server (NEWSPROOF_SERVER_URL): a teacher signs up,
// makes a class and a challenge; two students join through the class API, play runs and take
// two checks; the page shows them, the charts and the before/after picture; the CSV holds the
// expected rows; the board shows a new score; the class is erased. Screenshots land in
// NEWSPROOF_SHOTS. Run by tests/server/teacher_page.sh.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const crypto = require('node:crypto');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const puppeteer = require('puppeteer-core');
const { findChromium, chromiumArgs } = require('../../web/browser.js');

const server = process.env.NEWSPROOF_SERVER_URL;
const shots = process.env.NEWSPROOF_SHOTS || fs.mkdtempSync(path.join(os.tmpdir(), 'teacher-shots-'));
// Generous, for a busy machine: the board's own pace (a poll a second) is measured and printed.
const kWaitMs = 20000;

let browser, profile;

before(async () => {
  assert.ok(server, 'NEWSPROOF_SERVER_URL names the server');
  fs.mkdirSync(shots, { recursive: true });
  profile = fs.mkdtempSync(path.join(os.tmpdir(), 'teacher-chromium-'));
  browser = await puppeteer.launch({ executablePath: findChromium(), headless: true, args: chromiumArgs(), userDataDir: profile, protocolTimeout: 60000 });
});

after(async () => {
  if (browser) await browser.close();
  fs.rmSync(profile, { recursive: true, force: true });
});

async function call(method, route, token, body) {
  const headers = { Authorization: 'Bearer ' + token };
  if (body !== undefined) headers['Content-Type'] = 'application/json';
  const r = await fetch(server + route, { method, headers, body: body === undefined ? undefined : JSON.stringify(body) });
  const text = await r.text();
  return { status: r.status, body: text ? JSON.parse(text) : null };
}

async function student(code, nickname) {
  const signIn = await fetch(server + '/v1/sessions/device', {
    method: 'POST', headers: { 'Content-Type': 'application/json' },
    body: JSON.stringify({ deviceSecret: crypto.randomBytes(32).toString('hex') }),
  });
  const token = (await signIn.json()).accessToken;
  const joined = await call('POST', '/v1/classes/join', token, { code, nickname });
  assert.equal(joined.status, 200, JSON.stringify(joined.body));
  return { token, nickname, challenge: joined.body.class.challenge };
}

function run(s, score, games) {
  return call('POST', '/v1/classes/mine/runs', s.token, {
    report_id: crypto.randomUUID(), score, played_at: new Date().toISOString(),
    challenge_id: s.challenge ? s.challenge.id : null, games,
  });
}

function check(s, number, real, fake, dPrime, c) {
  return call('POST', '/v1/classes/mine/checks', s.token, {
    report_id: crypto.randomUUID(), number, form: number === 1 ? 'A' : 'B', correct: real + fake, real_detected: real,
    fake_detected: fake, distrust: 1, naivety: 0, d_prime: dPrime, c, taken_at: new Date().toISOString(),
  });
}

async function type(page, selector, text) {
  await page.click(selector, { clickCount: 3 });
  await page.type(selector, text);
}

test('a teacher runs a class from sign-up to erasing it', async () => {
  const page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 900 });
  page.on('dialog', (d) => d.accept());
  const problems = [];
  page.on('pageerror', (e) => problems.push(e.message));
  await page.goto(server + '/teacher/');
  await page.waitForSelector('#signupForm', { visible: true });
  await type(page, '#signupUser', 'ms_lovelace');
  await type(page, '#signupPassword', 'analytical engine 1843');
  await page.click('#signupForm button');
  await page.waitForSelector('#classForm', { visible: true });
  await type(page, '#className', '7B Tuesday');
  await page.click('#classForm button');
  await page.waitForSelector('.classes article .code');
  const code = await page.$eval('.classes article .code', (n) => n.textContent);
  assert.match(code, /^[ABCDEFGHJKMNPQRSTUVWXYZ2-9]{6}$/);
  await Promise.all([page.waitForNavigation(), page.click('.classes article a.button')]);
  const classId = new URL(page.url()).searchParams.get('id');
  await page.waitForSelector('#challengeForm', { visible: true });
  await page.click('#challengeForm button');
  await page.waitForFunction(() => document.getElementById('settingsMessage').textContent.startsWith('Challenge started'));

  const ada = await student(code, 'Quick Otter');
  const bob = await student(code, 'Brave Badger');
  assert.ok(ada.challenge && ada.challenge.seed > 0, 'a joining student gets the challenge and its seed');
  assert.equal(ada.challenge.seed, bob.challenge.seed);
  const games = [{ game: 'Shredder', level: 0, won: true }, { game: 'Headline Hunt', level: 1, won: false }];
  for (const [s, score] of [[ada, 420], [bob, 380], [ada, 300]]) assert.equal((await run(s, score, games)).status, 201);
  for (const [s, before, after] of [[ada, [4, 3, 0.2, 0.1], [6, 6, 1.4, 0.0]], [bob, [5, 2, 0.1, -0.3], [6, 5, 1.0, -0.1]]]) {
    assert.equal((await check(s, 1, ...before)).status, 201);
    assert.equal((await check(s, 2, ...after)).status, 201);
  }

  // The page reads its report again every few seconds: both students, the chart, the picture.
  await page.waitForFunction(() => document.querySelectorAll('#students tbody tr').length === 2, { timeout: kWaitMs });
  const shown = await page.evaluate(() => ({
    students: [...document.querySelectorAll('#students tbody tr')].map((r) => r.cells[0].textContent).sort(),
    winLabels: Chart.getChart('winChart').data.labels,
    winData: Chart.getChart('winChart').data.datasets[0].data,
    dots: Chart.getChart('dotChart').data.datasets.map((d) => [d.label, d.data.length]),
    words: document.getElementById('checkWords').textContent,
    means: [...document.querySelectorAll('#means tbody tr')].map((r) => [...r.cells].map((c) => c.textContent)),
  }));
  assert.deepEqual(shown.students, ['Brave Badger', 'Quick Otter']);
  assert.deepEqual(shown.winLabels, ['Headline Hunt · level 1', 'Shredder · level 0']);
  assert.deepEqual(shown.winData, [0, 100]);
  assert.deepEqual(shown.dots, [['Before (each student)', 2], ['After (each student)', 2], ['Class mean', 2]]);
  assert.equal(shown.words, 'The class got better at telling real from fake.');
  assert.deepEqual(shown.means, [['Before', '2', '4.5', '2.5', '0.15', '-0.10'], ['After', '2', '6.0', '5.5', '1.20', '-0.05']]);
  await page.screenshot({ path: path.join(shots, 'teacher-page.png'), fullPage: true });

  // The CSV, as the page's link downloads it (the session cookie goes along).
  const csv = await page.evaluate(async (href) => (await fetch(href)).text(), await page.$eval('#csv', (a) => a.href));
  const rows = csv.trim().split('\n');
  assert.match(rows[0], /^record,nickname,time,score,runs,games_played,challenge,game,level,won,check,form,/);
  const kinds = {};
  for (const row of rows.slice(1)) kinds[row.split(',')[0]] = (kinds[row.split(',')[0]] || 0) + 1;
  assert.deepEqual(kinds, { student: 2, run: 3, game: 6, check: 4, check_mean: 2, win_rate: 2 });
  assert.ok(rows.some((r) => r.startsWith('student,"Quick Otter",') && r.split(',')[3] === '420'), csv);

  // The projector board: the challenge's board, the join code, a new score shown at the board's pace.
  const board = await browser.newPage();
  await board.setViewport({ width: 1600, height: 900 });
  await board.goto(server + '/teacher/board.html?id=' + encodeURIComponent(classId));
  await board.waitForFunction(() => document.querySelectorAll('#entries li').length === 2, { timeout: kWaitMs });
  assert.equal(await board.$eval('#code', (n) => n.textContent), code);
  const posted = Date.now();
  assert.equal((await run(bob, 510, games)).status, 201);
  await board.waitForFunction(() => {
    const first = document.querySelector('#entries li');
    return first && first.dataset.nickname === 'Brave Badger' && first.querySelector('.score').textContent === '510';
  }, { timeout: kWaitMs, polling: 50 });
  console.log(`the board showed the new score ${Date.now() - posted} ms after it was posted`);
  await board.screenshot({ path: path.join(shots, 'projector-board.png') });

  // Erasing: the page says what went, and the server knows the class no more.
  await page.bringToFront();
  await page.click('#erase');
  await page.waitForFunction(() => document.getElementById('dataMessage').textContent.startsWith('Erased'), { timeout: kWaitMs });
  const said = await page.$eval('#dataMessage', (n) => n.textContent);
  assert.match(said, /^Erased: 20 rows \(4 runs, 8 mini-games, 4 checks, 2 students, 1 challenge and the class itself\)/);
  const gone = await page.evaluate(async (id) => (await fetch('/teacher/api/classes/' + id + '/report')).status, classId);
  assert.equal(gone, 404);
  assert.equal((await call('GET', '/v1/classes/mine', ada.token)).status, 404);
  await page.screenshot({ path: path.join(shots, 'teacher-page-erased.png') });
  assert.deepEqual(problems, []);
});
