// What the teacher's pages share: calls to /teacher/api/ with the session's CSRF token, and
// small helpers to build the page without markup from strings (names are shown as text only).
'use strict';

const api = {
  csrf: null,
  async call(method, path, body) {
    const headers = {};
    if (body !== undefined) headers['Content-Type'] = 'application/json';
    if (method !== 'GET' && api.csrf) headers['X-CSRF-Token'] = api.csrf;
    const response = await fetch('/teacher/api/' + path, {
      method, headers, credentials: 'same-origin', body: body === undefined ? undefined : JSON.stringify(body),
    });
    const type = response.headers.get('Content-Type') || '';
    const data = type.startsWith('application/json') ? await response.json() : null;
    return { status: response.status, ok: response.ok, data };
  },
  // The signed-in teacher ({user, csrf}), or null.
  async session() {
    const r = await api.call('GET', 'me');
    if (!r.ok) return null;
    api.csrf = r.data.csrf;
    return r.data;
  },
};

function el(tag, props = {}, ...children) {
  const node = document.createElement(tag);
  for (const [key, value] of Object.entries(props)) {
    if (key === 'class') node.className = value;
    else if (key.startsWith('on')) node.addEventListener(key.slice(2), value);
    else node.setAttribute(key, value);
  }
  for (const child of children.flat()) node.append(child instanceof Node ? child : String(child));
  return node;
}

function say(node, text, good) {
  node.textContent = text;
  node.className = 'message ' + (good ? 'good' : 'bad');
}

function when(text) {
  return text ? new Date(text).toLocaleString() : 'not yet';
}

function table(headings, rows, numeric = []) {
  return el('table', {},
    el('thead', {}, el('tr', {}, headings.map((h, i) => el('th', numeric.includes(i) ? { class: 'num' } : {}, h)))),
    el('tbody', {}, rows.map((row) => el('tr', {}, row.map((cell, i) => el('td', numeric.includes(i) ? { class: 'num' } : {}, cell))))));
}
