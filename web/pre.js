// The page's side of the browser build, run inside the game's module before main():
// - the game's data folder (the game names it at start: Module.newsproofKeepFolder) is kept in
//   IndexedDB: loaded before main() starts, copied into the folder before the game opens its stores
//   and written back within a frame of every committed change; a browser that refuses it (private
//   mode, no quota) still plays, with a notice;
// - sound starts at the player's first touch, click or key, as browsers require;
// - a game that quits reloads the page, since a page cannot close itself;
// - what the game says for a screen reader goes to the page's live regions (index.html);
// - a language's catalog and fonts are fetched when it is chosen, the likely one before main();
// - Module.newsproof tells tests and the page how it went (first frame, store, saves).
(function () {
  var folder = null;  // told by the game
  var loadWaitMs = 8000;  // an IndexedDB that never answers must not keep the game from starting
  var noticeMs = 15000;
  var page = { firstFrameMs: null, store: 'loading', saves: 0, lastError: '', folder: null };
  Module.newsproof = page;

  function element(id) { return typeof document !== 'undefined' ? document.getElementById(id) : null; }
  function showStatus(text) {
    var el = element('status');
    if (el) { el.textContent = text; el.hidden = !text; }
  }
  function notice(text) {
    console.warn(text);
    var el = element('notice');
    if (!el) return;
    el.textContent = text;
    el.hidden = false;
    // Long enough to read, then out of the way of the game's own top row.
    clearTimeout(notice.timer);
    notice.timer = setTimeout(function () { el.hidden = true; }, noticeMs);
  }
  function refuse(reason) {
    if (page.store === 'refused') return;
    page.store = 'refused';
    page.storeProblem = String(reason && reason.message || reason);
    notice('This browser does not keep your progress (' + page.storeProblem + '); it lasts until the page closes.');
  }

  // Each log line also goes to the page (web/boot.js), which follows where the player is.
  function logLine(text) { if (Module.newsproofLogLine) Module.newsproofLogLine(text); }
  Module.print = function (text) { console.log(text); logLine(text); };
  Module.printErr = function (text) {
    console.warn(text);
    if (/\[error\]/.test(text)) page.lastError = text;
    logLine(text);
  };
  // No Module.setStatus: the page's loading bar has counted the files in, and with one emscripten
  // would wait two timer turns before starting main.
  Module.onAbort = function (what) { showStatus('The game stopped: ' + (page.lastError || what)); };
  Module.onExit = function (code) {
    if (page.firstFrameMs === null) showStatus(page.lastError || 'The game could not start (code ' + code + ').');
  };

  // The game's folder is plain memory; IndexedDB holds a copy of its files in a folder of its own,
  // so an answer that comes too late can never overwrite what the game has open. game.log stays
  // out of it: the browser's console keeps the log.
  var kept = '/newsproof-kept';
  function files(dir) {
    var out = {};
    FS.readdir(dir).forEach(function (name) {
      if (name === '.' || name === '..' || name === 'game.log') return;
      var stat = FS.stat(dir + '/' + name);
      if (FS.isFile(stat.mode)) out[name] = stat.mtime.getTime() + ':' + stat.size;
    });
    return out;
  }
  function stamp() { return JSON.stringify(folder ? files(folder) : {}); }
  page.currentStamp = stamp;

  function mark(name) { if (typeof performance !== 'undefined' && performance.mark) performance.mark('newsproof:' + name); }
  mark('script runs');
  // The data's files are unpacked first (the packager's own step); the store is loaded after them.
  Module.preRun = Module.preRun || [];
  Module.preRun.unshift(function () { mark('runtime ready'); });
  Module.onRuntimeInitialized = function () { mark('main starts'); };
  Module.preRun.push(function () {
    mark('data unpacked');
    // A browser has no login name; emscripten's stand-in "web_user" is no player's name.
    ENV.USER = ENV.LOGNAME = undefined;
    FS.mkdir(kept);
    try {
      FS.mount(IDBFS, {}, kept);
    } catch (e) {
      refuse(e);
      return;
    }
    addRunDependency('newsproof-store');
    var answered = false;
    function loaded(err) {
      if (answered) return;
      answered = true;
      if (err) {
        refuse(err);
      } else if (page.store === 'loading') {
        page.store = 'loaded';
      }
      mark('store loaded');
      removeRunDependency('newsproof-store');
    }
    setTimeout(function () { if (!answered) loaded('its storage did not answer'); }, loadWaitMs);
    try {
      FS.syncfs(true, loaded);
    } catch (e) {
      loaded(e);
    }
  });

  // Told by the game at start, before it opens its stores: the folder it keeps its files in.
  Module.newsproofKeepFolder = function (path) {
    folder = page.folder = path.replace(/\/+$/, '');
    if (page.store !== 'loaded') return;
    FS.mkdirTree(folder);
    Object.keys(files(kept)).forEach(function (name) {
      FS.writeFile(folder + '/' + name, FS.readFile(kept + '/' + name));
    });
    page.store = 'kept';
  };

  // Written back after the frame in which a file of the folder changed: SQLite's commits are whole
  // by then, since JavaScript runs between frames only.
  var seenStamp = null, again = false;
  page.saving = false;
  page.savedStamp = null;  // the folder's stamp when the last finished save began
  function save() {
    if (page.store !== 'kept') return;
    if (page.saving) { again = true; return; }
    page.saving = true;
    var saving = stamp();
    try {
      var now = files(folder), before = files(kept);
      Object.keys(now).forEach(function (name) {
        if (before[name] !== now[name]) FS.writeFile(kept + '/' + name, FS.readFile(folder + '/' + name));
      });
      Object.keys(before).forEach(function (name) { if (!(name in now)) FS.unlink(kept + '/' + name); });
    } catch (e) {
      page.saving = false;
      refuse(e);
      return;
    }
    FS.syncfs(false, function (err) {
      page.saving = false;
      if (err) { refuse(err); return; }
      page.saves++;
      page.savedStamp = saving;
      if (again) { again = false; save(); }
    });
  }
  // Told by the game's loop once its first frame is drawn.
  Module.newsproofFirstFrame = function () {
    page.firstFrameMs = performance.now();
    mark('first frame');
    showStatus('');
    if (Module.newsproofStarted) Module.newsproofStarted();
    console.log('Newsproof: first frame drawn ' + Math.round(page.firstFrameMs) + ' ms after the page began loading');
  };
  Module.postMainLoop = function () {
    var now = stamp();
    if (now !== seenStamp) {
      seenStamp = now;
      save();
    }
  };

  // Told by the game: words for a screen reader. What one frame says is read together; the next
  // frame's words replace it (new lines, so the same words said again are read again).
  var sayFresh = {};
  Module.newsproofSay = function (text, assertive) {
    var id = assertive ? 'say-now' : 'say-polite';
    var el = element(id);
    if (!el) return;
    if (!sayFresh[id]) {
      sayFresh[id] = true;
      el.textContent = '';
      setTimeout(function () { sayFresh[id] = false; }, 0);
    }
    var line = document.createElement('p');
    line.textContent = text;
    el.appendChild(line);
  };

  // Languages: each one's catalog and its script's fonts are files of their own beside the page
  // (newsproofBuild.languages, from web/stamp.js), fetched when the game chooses that language. The
  // one it will most likely start in (?lang, the language it last showed, navigator.languages, as
  // the game itself decides) is fetched with the download, so the first frame is already in it.
  var languages = (typeof newsproofBuild !== 'undefined' && newsproofBuild.languages) || {};
  var remembered = 'newsproof-language';
  var downloads = {};
  Module.newsproofLanguages = function () { return Object.keys(languages); };
  function download(code) {
    if (!downloads[code]) {
      downloads[code] = Promise.all(languages[code].files.map(function (f) {
        return fetch(f.name).then(function (answer) {
          if (!answer.ok) throw new Error(f.name + ': ' + answer.status);
          return answer.arrayBuffer();
        }).then(function (bytes) { return { to: f.to, bytes: new Uint8Array(bytes) }; });
      }));
      downloads[code].catch(function () { delete downloads[code]; });  // tried again when chosen again
    }
    return downloads[code];
  }
  function write(files) {
    files.forEach(function (f) {
      FS.mkdirTree(f.to.replace(/\/[^/]*$/, ''));
      FS.writeFile(f.to, f.bytes);
    });
  }
  Module.newsproofFetchLanguage = function (code, done) {
    if (!languages[code]) { done(false); return; }
    download(code).then(function (files) { write(files); done(true); }, function (e) {
      console.warn('Newsproof: the files of the language ' + code + ' did not arrive (' + e.message + ')');
      done(false);
    });
  };
  function gameCode(tag) {  // "pt-BR", "zh-Hans-CN" -> "pt_BR", "zh_CN"
    var m = /^([a-z]{2,3})(?:[-_][a-z]{4})?(?:[-_]([a-z]{2}))?$/i.exec(tag || '');
    return m ? m[1].toLowerCase() + (m[2] ? '_' + m[2].toUpperCase() : '') : '';
  }
  function likelyLanguage() {
    var args = Module.arguments || [], given = args.indexOf('--lang');
    var wanted = given >= 0 ? [args[given + 1]] : [];
    try { wanted.push(localStorage.getItem(remembered)); } catch (e) { /* no storage: no memory */ }
    if (typeof navigator !== 'undefined') wanted = wanted.concat(navigator.languages || [navigator.language]);
    for (var i = 0; i < wanted.length; i++) {
      var code = gameCode(wanted[i]);
      if (!code) continue;
      var lang = code.split('_')[0];
      if (lang === 'en') return '';
      if (languages[code]) return code;
      if (languages[lang]) return lang;
      for (var have in languages) if (have.split('_')[0] === lang) return have;
    }
    return '';
  }
  var startLanguage = likelyLanguage();
  if (startLanguage) download(startLanguage);
  Module.preRun.push(function () {
    ENV.NEWSPROOF_LOCALE_DIR = '/locale';
    FS.mkdirTree('/locale');
    if (!startLanguage) return;
    addRunDependency('newsproof-language');
    download(startLanguage).then(write, function () { /* the game fetches it again if it wants it */ })
      .then(function () { removeRunDependency('newsproof-language'); });
  });
  // The game sets the page's lang as its language changes; the next visit fetches that one first.
  if (typeof MutationObserver !== 'undefined' && typeof document !== 'undefined') {
    new MutationObserver(function () {
      try { localStorage.setItem(remembered, document.documentElement.lang); } catch (e) { /* as above */ }
    }).observe(document.documentElement, { attributes: true, attributeFilter: ['lang'] });
  }

  // The game quit (after erasing its data, say): the page starts afresh once the store is saved.
  Module.newsproofQuit = function () {
    (function whenSaved() {
      if (page.store === 'kept' && (page.saving || page.savedStamp !== stamp())) {
        save();
        setTimeout(whenSaved, 50);
        return;
      }
      location.reload();
    })();
  };

  function audioContext() { return Module.SDL2 && Module.SDL2.audioContext; }
  function unlockAudio() {
    var ctx = audioContext();
    if (ctx && ctx.state !== 'running' && !document.hidden) ctx.resume();
  }
  if (typeof window !== 'undefined') {
    // touchend, not touchstart: browsers count a touch as the player's gesture when it ends.
    ['touchend', 'pointerup', 'mousedown', 'keydown'].forEach(function (type) {
      window.addEventListener(type, unlockAudio, true);
    });
    // A hidden page draws no frames; its sound stops too, and comes back with it.
    document.addEventListener('visibilitychange', function () {
      var ctx = audioContext();
      if (ctx && document.hidden) ctx.suspend();
      else unlockAudio();
    });
  }
})();
