// The page before and around the game (web/pre.js runs inside the game's module):
// - one copy of the game per browser: a second tab says so and waits, so two never write one store;
// - the loading bar counts the bytes of the wasm and the data as they arrive, then "Starting…";
// - the service worker (sw.js) keeps every file for offline starts; a new build is announced once,
//   "A new version is ready", when the player is at the menu;
// - a phone held upright sees a "Turn your phone" card and the game pauses until it is turned; on
//   Android the first tap asks for full screen and a landscape lock;
// - the canvas draws at most two pixels per CSS pixel.
(function () {
  'use strict';
  var build = window.newsproofBuild;
  var boot = { received: 0, total: build.wasm.bytes + build.data.bytes, arrived: false, logTimes: [], updateReady: false };
  window.newsproofBoot = boot;
  function $(id) { return document.getElementById(id); }
  // Marks on the page's timeline (tests/web/measure.js reads them): where a start spends its time.
  function mark(name) { if (performance.mark) performance.mark('newsproof:' + name); }

  // At a ratio of 3 a busy round cannot keep 60 frames a second; 2 stays sharp and in time.
  var kMaxPixelRatio = 2;
  var ratio = Object.getOwnPropertyDescriptor(window, 'devicePixelRatio') ||
              Object.getOwnPropertyDescriptor(Window.prototype, 'devicePixelRatio');
  if (ratio && ratio.get && ratio.configurable !== false) {
    Object.defineProperty(window, 'devicePixelRatio', {
      configurable: true,
      get: function () { return Math.min(ratio.get.call(window), kMaxPixelRatio); },
    });
  }

  var noticeTimer = null;
  function notice(text) {
    var el = $('notice');
    el.textContent = text;
    el.hidden = false;
    clearTimeout(noticeTimer);
    noticeTimer = setTimeout(function () { el.hidden = true; }, 15000);
  }

  // The game's log, line by line (pre.js hands it over): a run is under way between a round's
  // instruction and the game over; otherwise the player is at the menu.
  var inRun = false;
  var pendingUpdate = false;
  Module.newsproofLogLine = function (text) {
    boot.logTimes.push([performance.now(), text]);
    if (boot.logTimes.length > 400) boot.logTimes.shift();
    if (/^\[info\] Instruction: /.test(text)) inRun = true;
    if (/^\[info\] Game over!/.test(text)) {
      inRun = false;
      if (pendingUpdate) setTimeout(tellUpdate, 6000);  // once the results have given way to the menu
    }
  };
  function tellUpdate() {
    if (!pendingUpdate || inRun) return;
    pendingUpdate = false;
    boot.updateReady = true;
    notice('A new version is ready');
  }

  // Registered once the game runs, so its downloads never compete with the game's own; the files
  // it caches then come from the browser's HTTP cache.
  // The browser checks for a new worker on its own at every visit, so one may take over before the
  // game has even started: listened for from the first moment, told once the game runs.
  var hasWorkers = 'serviceWorker' in navigator && window.isSecureContext;
  var hadWorker = hasWorkers && !!navigator.serviceWorker.controller;
  if (hasWorkers) {
    navigator.serviceWorker.addEventListener('controllerchange', function () {
      // The first visit's worker taking over is no news; a later one is a new build.
      if (!hadWorker) { hadWorker = true; return; }
      pendingUpdate = true;
      if (boot.started) tellUpdate();
    });
  }
  function registerWorker() {
    if (!hasWorkers) {
      boot.worker = 'unavailable';
      return;
    }
    if (pendingUpdate) tellUpdate();
    navigator.serviceWorker.register('sw.js').then(function (registration) {
      boot.worker = 'registered';
      // Asked at every start, so a new build is found even on a page left open for days.
      registration.update().catch(function () {});
    }, function (e) { boot.worker = 'refused: ' + e.message; });
  }

  // Upright: the card shows and the game's loop stands still (its clock does not run on).
  var upright = window.matchMedia('(orientation: portrait) and (pointer: coarse)');
  var paused = false;
  function applyOrientation() {
    $('turn').hidden = !upright.matches;
    if (!boot.started || !Module.pauseMainLoop) return;
    var audio = Module.SDL2 && Module.SDL2.audioContext;
    if (upright.matches && !paused) {
      paused = true;
      Module.pauseMainLoop();
      if (audio) audio.suspend();
    } else if (!upright.matches && paused) {
      paused = false;
      Module.resumeMainLoop();
      if (audio && !document.hidden) audio.resume();
    }
    boot.paused = paused;
  }
  // A touch on the card is no click on anything (nor the game's, once it is turned).
  ['touchstart', 'touchend'].forEach(function (type) {
    $('turn').addEventListener(type, function (e) { e.preventDefault(); }, { passive: false });
  });
  upright.addEventListener('change', applyOrientation);
  applyOrientation();
  // Android lets a page go full screen and lock landscape, but only from a tap.
  if (/Android/.test(navigator.userAgent) && document.documentElement.requestFullscreen) {
    window.addEventListener('pointerup', function askOnce() {
      window.removeEventListener('pointerup', askOnce, true);
      document.documentElement.requestFullscreen({ navigationUI: 'hide' }).then(function () {
        return screen.orientation && screen.orientation.lock ? screen.orientation.lock('landscape') : null;
      }).catch(function () {});
    }, true);
  }

  // Drawn once a frame at most, however many pieces arrive in it.
  var progressDrawn = true;
  function showProgress() {
    if (!progressDrawn) return;
    progressDrawn = false;
    requestAnimationFrame(drawProgress);
  }
  function drawProgress() {
    progressDrawn = true;
    var fraction = boot.total ? Math.min(1, boot.received / boot.total) : 0;
    $('bar-fill').style.width = (100 * fraction).toFixed(1) + '%';
    $('bar').setAttribute('aria-valuenow', String(Math.floor(100 * fraction)));
    $('bar-label').textContent = boot.arrived ? 'Starting…' : 'Loading… ' + Math.floor(100 * fraction) + '%';
  }

  // Reads a body to its end, each piece counted into the bar and handed to take(piece).
  function drain(body, take) {
    var reader = body.getReader();
    return (function next() {
      return reader.read().then(function (step) {
        if (step.done) return;
        boot.received += step.value.byteLength;
        showProgress();
        if (take) take(step.value);
        return next();
      });
    })();
  }

  function checked(response, name) {
    if (!response.ok) throw new Error(name + ': ' + response.status);
    return response;
  }

  // The wasm goes to the browser as its own response, so it compiles while it downloads (and a
  // later start may find it compiled in the browser's cache); a copy of the body counts the bytes.
  // A server that sends it with the wrong type gets it compiled once it is whole instead.
  function fetchWasm() {
    var name = build.wasm.name;
    var response = fetch(name).then(function (r) { return checked(r, name); });
    var arrived = response.then(function (r) {
      return drain(r.clone().body).then(function () { mark('wasm arrived'); });
    });
    var compiled = response.then(function (r) {
      return WebAssembly.compileStreaming(r).catch(function () {
        return fetch(name).then(function (again) { return checked(again, name).arrayBuffer(); })
          .then(function (bytes) { return WebAssembly.compile(bytes); });
      });
    }).then(function (module) { mark('wasm compiled'); return module; });
    compiled.catch(function () {});
    return { arrived: arrived, compiled: compiled };
  }

  // The data straight into one buffer of the size the build wrote down: no copy beyond that.
  function fetchData() {
    var name = build.data.name;
    return fetch(name).then(function (response) {
      var bytes = new Uint8Array(build.data.bytes), at = 0;
      return drain(checked(response, name).body, function (piece) {
        if (at + piece.length > bytes.length) throw new Error(name + ': longer than the ' + bytes.length + ' bytes of this build');
        bytes.set(piece, at);
        at += piece.length;
      }).then(function () {
        if (at !== bytes.length) throw new Error(name + ': ' + at + ' of ' + bytes.length + ' bytes');
        mark('data arrived');
        return bytes.buffer;
      });
    });
  }

  function failed(e) {
    $('loader').hidden = true;
    var status = $('status');
    status.textContent = 'The game could not be loaded (' + (e && e.message || e) + '). Reload the page to try again.';
    status.hidden = false;
  }

  // The game's script runs once the data is in (it unpacks it at once); the wasm may still be
  // arriving, and the game waits for it.
  function runGame(data) {
    Module.getPreloadedPackage = function () { var d = data; data = null; return d; };
    Module.instantiateWasm = function (imports, receive) {
      wasm.compiled.then(function (module) {
        return WebAssembly.instantiate(module, imports).then(function (instance) {
          mark('wasm instantiated');
          receive(instance, module);
        });
      }).catch(failed);
      return {};  // the exports come through receive
    };
    Module.newsproofStarted = function () {
      boot.started = true;
      $('loader').hidden = true;
      document.body.classList.add('playing');
      applyOrientation();
      registerWorker();
    };
    var script = document.createElement('script');
    script.src = build.js.name;
    script.onerror = function () { failed(build.js.name + ' did not load'); };
    mark('script added');
    document.body.appendChild(script);
  }

  var wasm;
  function start() {
    mark('start');
    showProgress();
    // Both downloads at once, beside the game's script (index.html's preload hints began all three).
    wasm = fetchWasm();
    var data = fetchData();
    data.then(runGame).catch(failed);
    Promise.all([wasm.arrived, data]).then(function () {
      boot.arrived = true;
      boot.arrivedMs = performance.now();
      drawProgress();
    }, failed);
  }

  // One copy per browser: the lock is held for as long as this page lives.
  if (navigator.locks && navigator.locks.request) {
    navigator.locks.request('newsproof-game', { ifAvailable: true }, function (lock) {
      if (lock) {
        boot.tab = 'first';
        start();
        return new Promise(function () {});
      }
      boot.tab = 'waiting';
      $('loader').hidden = true;
      $('tabs').hidden = false;
      return navigator.locks.request('newsproof-game', function () {
        boot.tab = 'first';
        $('tabs').hidden = true;
        $('loader').hidden = false;
        start();
        return new Promise(function () {});
      });
    });
  } else {
    start();
  }
})();
