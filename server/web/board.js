// The projector board: the challenge's top ten (the whole class's without one), asked for every
// second, so a new score shows within two; a changed line lights up for a moment.
'use strict';

const boardId = new URLSearchParams(location.search).get('id') || '';
let last = {};
let endsAt = null;

function clock() {
  const node = document.getElementById('clock');
  if (!endsAt) return void (node.textContent = 'Best scores of the class');
  const left = Math.max(0, Math.round((endsAt - Date.now()) / 1000));
  node.textContent = left > 0 ? 'Challenge: ' + Math.floor(left / 60) + ':' + String(left % 60).padStart(2, '0') + ' left'
    : 'The challenge is over';
}

async function poll() {
  const r = await api.call('GET', 'classes/' + encodeURIComponent(boardId) + '/board');
  if (!r.ok) {
    document.getElementById('clock').textContent = r.status === 401 ? 'Sign in on the teachers\' page first.' : 'Waiting for the server…';
    return;
  }
  const b = r.data;
  document.getElementById('name').textContent = b.name;
  document.getElementById('join').classList.toggle('hidden', !b.code);
  document.getElementById('code').textContent = b.code || '';
  endsAt = b.challenge ? Date.parse(b.challenge.ends_at) : null;
  clock();
  const now = {};
  const list = document.getElementById('entries');
  list.replaceChildren(...b.entries.map((e) => {
    now[e.nickname] = e.score;
    return el('li', { class: last[e.nickname] === e.score ? '' : 'fresh', 'data-nickname': e.nickname },
      el('span', { class: 'rank' }, e.rank + '.'), el('span', { class: 'name' }, e.nickname), el('span', { class: 'score' }, e.score));
  }));
  last = now;
  document.getElementById('empty').classList.toggle('hidden', b.entries.length > 0);
}

poll();
setInterval(poll, 1000);
setInterval(clock, 1000);
