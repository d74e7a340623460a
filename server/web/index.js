// Sign in or up, then the teacher's classes and a form for a new one.
'use strict';

async function showClasses() {
  const r = await api.call('GET', 'classes');
  const list = document.getElementById('classes');
  list.replaceChildren();
  if (!r.ok) return;
  if (r.data.classes.length === 0) list.append(el('p', { class: 'muted' }, 'No classes yet: make one above.'));
  for (const c of r.data.classes) {
    list.append(el('article', {},
      el('h3', {}, c.name),
      el('p', {}, 'Join code ', el('span', { class: 'code' }, c.code)),
      el('p', { class: 'muted' }, c.ended_at ? 'Ended ' + when(c.ended_at) : 'Running since ' + when(c.created_at)),
      el('a', { class: 'button', href: 'class.html?id=' + encodeURIComponent(c.id) }, 'Open')));
  }
}

async function show() {
  const me = await api.session();
  document.getElementById('signedOut').classList.toggle('hidden', !!me);
  document.getElementById('signedIn').classList.toggle('hidden', !me);
  document.getElementById('signout').classList.toggle('hidden', !me);
  document.getElementById('who').textContent = me ? 'Signed in as ' + me.user : '';
  if (me) await showClasses();
}

function credentials(prefix) {
  return { user: document.getElementById(prefix + 'User').value, password: document.getElementById(prefix + 'Password').value };
}

const reasons = {
  401: 'Wrong user name or password.',
  409: 'That user name is taken: choose another.',
  429: 'Too many tries: wait a minute.',
};

for (const kind of ['signin', 'signup']) {
  document.getElementById(kind + 'Form').addEventListener('submit', async (event) => {
    event.preventDefault();
    const r = await api.call('POST', kind, credentials(kind));
    if (r.ok) {
      api.csrf = r.data.csrf;
      await show();
    } else {
      say(document.getElementById(kind + 'Message'), reasons[r.status] || (r.data && r.data.error) || 'The server did not answer.');
    }
  });
}

document.getElementById('classForm').addEventListener('submit', async (event) => {
  event.preventDefault();
  const r = await api.call('POST', 'classes', {
    name: document.getElementById('className').value,
    game_speed: Number(document.getElementById('classSpeed').value),
    language: document.getElementById('classLanguage').value.trim(),
    check_on: document.getElementById('classCheck').checked,
  });
  const message = document.getElementById('classMessage');
  if (!r.ok) return say(message, (r.data && r.data.error) || 'The server did not answer.');
  say(message, 'Made "' + r.data.name + '": students join with the code ' + r.data.code + '.', true);
  document.getElementById('classForm').reset();
  await showClasses();
});

document.getElementById('signout').addEventListener('click', async () => {
  await api.call('POST', 'signout');
  api.csrf = null;
  await show();
});

show();
