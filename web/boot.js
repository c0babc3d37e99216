// Starts Quillop in the page: checks the browser, makes sure of cross-origin isolation (from the
// server's headers or from our service worker), shows the download, mounts the store and wires
// the page's events (visibility, pagehide, back navigation) to the app.
(function () {
  'use strict';
  var cover = document.getElementById('cover');
  var fill = document.getElementById('fill');
  var status = document.getElementById('status');
  var canvas = document.getElementById('canvas');

  function say(text) { status.textContent = text; }
  function stop(text, why) {
    fill.parentNode.style.display = 'none';
    say(text);
    window.quillopUnsupported = why;
  }

  // What the browser itself must have: WebAssembly, Atomics for threads, WebGL or a 2D canvas,
  // and IndexedDB for the store. Shared memory also needs the page to be cross-origin isolated,
  // which is the server's part (or our service worker's): see below.
  var missing = [];
  if (typeof WebAssembly !== 'object') missing.push('WebAssembly');
  if (typeof Atomics !== 'object') missing.push('shared memory');
  if (!window.indexedDB) missing.push('storage');
  if (!document.createElement('canvas').getContext('2d')) missing.push('drawing');
  if (missing.length) {
    stop('Sorry, this browser cannot run Quillop (it lacks ' + missing.join(', ') +
         '). Try a recent Chrome, Firefox or Safari.', missing);
    return;
  }

  var worker = 'serviceWorker' in navigator && window.isSecureContext ? navigator.serviceWorker : null;
  var server = 'This server sends Quillop without the headers its threads need ' +
      '(Cross-Origin-Opener-Policy: same-origin, Cross-Origin-Embedder-Policy: require-corp)';
  function register() { return worker.register('sw.js', {updateViaCache: 'none'}); }

  if (!self.crossOriginIsolated) {
    // A plain static server: the service worker adds the headers, from the next load on.
    if (!worker) {
      stop(server + ', and the page cannot add them itself without HTTPS. Serve it over HTTPS, or from a ' +
           'server that sends those headers.', ['server headers']);
      return;
    }
    if (worker.controller && sessionStorage.getItem('quillop.isolating')) {
      sessionStorage.removeItem('quillop.isolating');
      stop(server + ', and the page\u2019s service worker could not add them. Serve it from a server that ' +
           'sends those headers.', ['server headers']);
      return;
    }
    say('Getting ready for offline play\u2026');
    listenForInstall();
    var failed = function (why) {
      stop(server + ', and the page could not install its service worker to add them (' + why + ').',
           ['server headers']);
    };
    register().then(function (r) {
      onInstallFailure(r, function () { failed('a file of the page could not be fetched'); });
      return worker.ready;
    }).then(function () {
      sessionStorage.setItem('quillop.isolating', '1');
      location.reload();
    }, function (e) { failed(e.message); });
    return;
  }
  sessionStorage.removeItem('quillop.isolating');

  // The service worker's first install, file by file, on the loading bar.
  function listenForInstall() {
    worker.startMessages();
    worker.addEventListener('message', function (e) {
      var d = e.data || {};
      if (d.quillopInstall) fill.style.width = (100 * d.quillopInstall[0] / d.quillopInstall[1]).toFixed(1) + '%';
    });
  }

  // An install that fails leaves its worker redundant.
  function onInstallFailure(registration, then) {
    var w = registration.installing;
    if (w) w.addEventListener('statechange', function () { if (w.state === 'redundant') then(); });
  }

  if (!worker) {
    start();
  } else if (worker.controller) {
    // Served by the worker already; the browser looks for a new build in the background.
    start();
    register().then(function (r) { return r.update(); }).catch(function () {});
  } else {
    // A first visit to a server that sends the headers: the files come once, through the worker.
    listenForInstall();
    var started = false;
    var go = function () { if (!started) { started = true; start(); } };
    worker.addEventListener('controllerchange', go);
    register().then(function (r) { onInstallFailure(r, go); }, go);
    setTimeout(go, 60000);
  }

  function start() {
    var insets = getComputedStyle(document.getElementById('insets'));
    var t0 = performance.now();
    var store = QuillopStore();
    var Module = window.Module = {
      canvas: canvas,
      arguments: [],
      quillopSafeInsets: ['padding-left', 'padding-top', 'padding-right', 'padding-bottom'].map(function (p) {
        return parseFloat(insets.getPropertyValue(p)) || 0;
      }),
      // The app's own log stays in the app (the script driver reads it); only its warnings and
      // errors, and emscripten's, come here.
      print: function (t) { console.log(t); },
      printErr: function (t) { console.warn(t); },
      setStatus: function (text) {
        // emscripten reports "Downloading data... (done/total)".
        var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
        if (m) fill.style.width = (100 * m[1] / m[2]).toFixed(1) + '%';
      },
      preRun: [function () {
        // The store lives in IndexedDB; it is read back before main opens it.
        FS.mkdir('/data');
        FS.mount(IDBFS, {}, '/data');
        addRunDependency('store');
        FS.syncfs(true, function (err) {
          // Copying the folder back would then overwrite what could not be read.
          if (err) console.warn('quillop: could not read the saved store (' + err + '); changes will not be kept');
          else store.recover();
          removeRunDependency('store');
        });
      }],
      quillopSync: store.sync,
      quillopFirstFrame: function () {
        fill.style.width = '100%';
        cover.classList.add('gone');
        window.quillopReady = performance.now() - t0;
      },
      quillopFailed: function (why) { cover.classList.remove('gone'); say('Quillop could not start: ' + why); },
      quillopQuit: function () {
        // The app quit (back from the hub): leave the page as a phone leaves the app.
        window.quillopQuitted = true;
        if (history.length > 1) history.go(-2);
      },
      onAbort: function (why) { say('Quillop stopped: ' + why); }
    };

    // The page's state for tests and tools: a script driver path's value, a control's place.
    window.quillop = {};
    function callString(fn, text) {
      var n = lengthBytesUTF8(text) + 1, p = Module._malloc(n);
      stringToUTF8(text, p, n);
      var out = UTF8ToString(fn(p));
      Module._free(p);
      return JSON.parse(out);
    }
    window.quillop.query = function (path) { return callString(Module._ql_web_query, path); };
    window.quillop.control = function (name) { return callString(Module._ql_web_control, name); };

    // Hidden or going away: the app saves (pause, quit) and the store is kept at once in the
    // page's synchronous storage, since the copy to IndexedDB may not finish before the tab goes.
    document.addEventListener('visibilitychange', function () {
      if (Module._ql_web_visibility) Module._ql_web_visibility(document.hidden ? 1 : 0);
      if (document.hidden) store.keep();
    });
    window.addEventListener('pagehide', function () {
      if (Module._ql_web_pagehide) Module._ql_web_pagehide();
      store.keep();
    });
    window.addEventListener('pageshow', function (e) { if (e.persisted) location.reload(); });
    // Back navigation is the phone's back key: a history entry catches it and is put back.
    history.pushState({quillop: 1}, '');
    window.addEventListener('popstate', function () {
      if (window.quillopQuitted) return;
      if (Module._ql_web_back) Module._ql_web_back();
      history.pushState({quillop: 1}, '');
    });
    // Sound may start only after a gesture: SDL resumes its audio context on the first touch.
    canvas.addEventListener('touchstart', function (e) { e.preventDefault(); }, {passive: false});

    var script = document.createElement('script');
    script.src = 'quillop.js';
    script.onerror = function () { say('Could not download Quillop. Check the connection and reload.'); };
    document.body.appendChild(script);
  }
})();
