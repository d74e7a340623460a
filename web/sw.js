// The page's service worker: every file a start needs is cached at install, one cache per build
// (its version is a hash of what the page loads), so a second visit and every offline start load
// nothing from the network. A new build served is installed beside the running one and takes over
// at once; the page tells the player, and the next start runs it. Written out by web/stamp.js.
'use strict';
const build = @BUILD@;
const cacheName = 'newsproof-' + build.version;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(cacheName)
    // Hashed files never change, so the copy the page has just downloaded serves; the rest is asked anew.
    .then((cache) => cache.addAll(build.files.map((f) => new Request(f, { cache: /\.[0-9a-f]{16}\./.test(f) ? 'default' : 'no-cache' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('newsproof-') && n !== cacheName).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // The page itself is one entry whatever its query (?seed=N, ?play): the cached start page.
  const key = request.mode === 'navigate' ? './' : request;
  event.respondWith(caches.open(cacheName).then((cache) =>
    cache.match(key, { ignoreSearch: request.mode === 'navigate' }).then((hit) => hit || fetch(request).then((answer) => {
      // A language's files come when it is chosen; kept from then on, so it also plays offline.
      if (answer.ok && /\.[0-9a-f]{16}\.(mo|ttf)$/.test(new URL(request.url).pathname)) cache.put(request, answer.clone());
      return answer;
    }))));
});
