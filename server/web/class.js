// One class: settings and challenge, who has played, the boards, win rates, the check's picture,
// the CSV, ending and erasing. The report is read again every few seconds while the page is open.
'use strict';

const classId = new URLSearchParams(location.search).get('id') || '';
const path = 'classes/' + encodeURIComponent(classId);
const charts = {};
const palette = { ink: '#2B2D42', teal: '#219EBC', sun: '#FFB703', orange: '#FB8500', grey: '#8D99AE', wrong: '#E63946' };
const checkColours = { 1: palette.grey, 2: palette.teal, 3: palette.sun };
let settingsShown = false;

function chart(id, config) {
  if (!window.Chart) return;
  if (charts[id]) charts[id].destroy();
  config.options = Object.assign({ responsive: true, maintainAspectRatio: false, animation: false }, config.options);
  charts[id] = new Chart(document.getElementById(id), config);
}

function showClass(c) {
  document.title = c.name + ' — Newsproof for teachers';
  document.getElementById('title').textContent = c.name + (c.ended_at ? ' (ended)' : '');
  document.getElementById('code').textContent = c.code;
  document.getElementById('boardLink').href = 'board.html?id=' + encodeURIComponent(c.id);
  document.getElementById('csv').href = '/teacher/api/' + path + '/csv';
  document.getElementById('challenge').textContent = c.challenge
    ? 'A challenge runs until ' + when(c.challenge.ends_at) + ' (seed ' + c.challenge.seed + ').' : 'No challenge running.';
  if (!settingsShown) {
    document.getElementById('speed').value = String(c.settings.game_speed);
    document.getElementById('language').value = c.settings.language;
    document.getElementById('checkOn').checked = c.settings.check_on;
    settingsShown = true;
  }
  for (const id of ['end', 'challengeForm']) document.getElementById(id).classList.toggle('hidden', !!c.ended_at);
}

function showStudents(students) {
  const box = document.getElementById('students');
  box.replaceChildren(students.length === 0
    ? el('p', { class: 'muted' }, 'No one has joined yet.')
    : table(['Nickname', 'Runs', 'Mini-games played', 'Best score', 'Last played'],
      students.map((s) => [s.nickname, s.runs, s.games_played, s.best, when(s.last_played)]), [1, 2, 3]));
}

function showBoard(id, entries) {
  document.getElementById(id).replaceChildren(!entries || entries.length === 0
    ? el('p', { class: 'muted' }, 'No scores yet.')
    : table(['#', 'Nickname', 'Score'], entries.map((e) => [e.rank, e.nickname, e.score]), [0, 2]));
}

function showWinRates(rates) {
  const labels = rates.map((w) => w.game + ' · level ' + w.level);
  const percent = rates.map((w) => Math.round((100 * w.won) / w.played));
  chart('winChart', {
    type: 'bar',
    data: { labels, datasets: [{ label: 'Won (%)', data: percent, backgroundColor: percent.map((p) => (p < 50 ? palette.orange : palette.teal)),
      borderColor: palette.ink, borderWidth: 2, minBarLength: 4 }] },
    options: { scales: { y: { min: 0, max: 100, title: { display: true, text: 'Rounds won (%)' } } }, plugins: { legend: { display: false } } },
  });
  document.getElementById('winTable').replaceChildren(table(['Mini-game', 'Level', 'Played', 'Won', 'Won (%)'],
    rates.map((w, i) => [w.game, w.level, w.played, w.won, percent[i]]), [1, 2, 3, 4]));
}

function showChecks(checks, means) {
  document.getElementById('checkWords').textContent = classCheckWords(means);
  // One dot per student and check, spread a little sideways so equal scores do not hide each other.
  const byNumber = {};
  for (const k of checks) (byNumber[k.number] = byNumber[k.number] || []).push(k);
  const dots = Object.entries(byNumber).map(([number, list]) => ({
    label: kCheckNames[number] + ' (each student)',
    data: list.map((k, i) => ({ x: Number(number) + ((i % 7) - 3) * 0.04, y: k.d_prime, nickname: k.nickname })),
    backgroundColor: checkColours[number], borderColor: palette.ink, pointRadius: 7,
  }));
  dots.push({ label: 'Class mean', data: means.map((m) => ({ x: m.number, y: m.d_prime })), backgroundColor: palette.wrong,
    borderColor: palette.ink, pointRadius: 12, pointStyle: 'rectRot' });
  chart('dotChart', {
    type: 'scatter',
    data: { datasets: dots },
    options: {
      scales: { x: { min: 0.5, max: 3.5, ticks: { stepSize: 1, callback: (v) => kCheckNames[v] || '' } },
        y: { title: { display: true, text: 'd′ (telling real from fake)' } } },
      plugins: { tooltip: { callbacks: { label: (c) => (c.raw.nickname || 'Class mean') + ': d′ ' + c.raw.y.toFixed(2) } } },
    },
  });
  chart('meanChart', {
    type: 'bar',
    data: { labels: ['Real news spotted', 'Fakes spotted'],
      datasets: means.map((m) => ({ label: kCheckNames[m.number] + ' (mean of ' + m.students + ')', data: [m.real_detected, m.fake_detected],
        backgroundColor: checkColours[m.number], borderColor: palette.ink, borderWidth: 2 })) },
    options: { scales: { y: { min: 0, title: { display: true, text: 'Posts judged right (mean)' } } } },
  });
  document.getElementById('means').replaceChildren(means.length === 0 ? el('p', { class: 'muted' }, 'No checks taken yet.')
    : table(['Check', 'Students', 'Real news spotted (mean)', 'Fakes spotted (mean)', 'd′ (mean)', 'c (mean)'],
      means.map((m) => [kCheckNames[m.number], m.students, m.real_detected.toFixed(1), m.fake_detected.toFixed(1),
        m.d_prime.toFixed(2), m.c.toFixed(2)]), [1, 2, 3, 4, 5]));
}

async function load() {
  const r = await api.call('GET', path + '/report');
  if (r.status === 401) {
    document.getElementById('notSignedIn').classList.remove('hidden');
    return false;
  }
  if (!r.ok) {
    say(document.getElementById('dataMessage'), (r.data && r.data.error) || 'The server did not answer.');
    return false;
  }
  document.getElementById('page').classList.remove('hidden');
  document.getElementById('noCharts').classList.toggle('hidden', !!window.Chart);
  showClass(r.data.class);
  showStudents(r.data.students);
  showBoard('board', r.data.board);
  document.getElementById('challengeBoardCard').classList.toggle('hidden', !r.data.challenge_board);
  showBoard('challengeBoard', r.data.challenge_board);
  showWinRates(r.data.win_rates);
  showChecks(r.data.checks, r.data.check_means);
  return true;
}

function count(n, one, many) {
  return n + ' ' + (n === 1 ? one : many);
}

async function change(method, suffix, body, done) {
  const r = await api.call(method, path + suffix, body);
  const message = document.getElementById(suffix === '' || suffix === '/end' ? 'dataMessage' : 'settingsMessage');
  if (!r.ok) return say(message, (r.data && r.data.error) || 'The server did not answer.');
  say(message, done(r.data), true);
  if (method !== 'DELETE') await load();
}

document.getElementById('settingsForm').addEventListener('submit', (event) => {
  event.preventDefault();
  change('PUT', '/settings', { game_speed: Number(document.getElementById('speed').value),
    language: document.getElementById('language').value.trim(), check_on: document.getElementById('checkOn').checked },
  () => 'Settings saved: students get them the next time their game asks.');
});

document.getElementById('challengeForm').addEventListener('submit', (event) => {
  event.preventDefault();
  change('POST', '/challenge', { minutes: Number(document.getElementById('minutes').value) },
    (c) => 'Challenge started: it runs until ' + when(c.challenge.ends_at) + '.');
});

document.getElementById('end').addEventListener('click', () => {
  if (!confirm('End the class? Students can no longer join or report; the data stays until you erase it.')) return;
  change('POST', '/end', undefined, () => 'The class has ended.');
});

document.getElementById('erase').addEventListener('click', () => {
  if (!confirm("Erase every row of this class on the server, the students' results included? This cannot be undone.")) return;
  change('DELETE', '', undefined, (e) => {
    clearInterval(timer);
    document.getElementById('page').querySelectorAll('section:not(:last-child), .row > section').forEach((s) => s.remove());
    document.querySelectorAll('#end, #erase, #csv').forEach((b) => b.remove());
    const n = e.erased;
    return 'Erased: ' + count(e.rows, 'row', 'rows') + ' (' + count(n.class_runs, 'run', 'runs') + ', ' +
      count(n.class_run_games, 'mini-game', 'mini-games') + ', ' + count(n.class_checks, 'check', 'checks') + ', ' +
      count(n.class_members, 'student', 'students') + ', ' + count(n.class_challenges, 'challenge', 'challenges') +
      ' and the class itself). Nothing of this class is left on the server.';
  });
});

let timer = null;
api.session().then(load).then((ok) => { if (ok) timer = setInterval(load, 5000); });
