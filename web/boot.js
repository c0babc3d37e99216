// Starts Quillop in the page: checks the browser, shows the download, mounts the store and wires
// the page's events (visibility, pagehide, back navigation) to the app.
(function () {
  'use strict';
  var cover = document.getElementById('cover');
  var fill = document.getElementById('fill');
  var status = document.getElementById('status');
  var canvas = document.getElementById('canvas');

  function say(text) { status.textContent = text; }

  // What the app needs: WebAssembly, threads (shared memory, served cross-origin isolated),
  // WebGL or a 2D canvas, and IndexedDB for the store.
  var missing = [];
  if (typeof WebAssembly !== 'object') missing.push('WebAssembly');
  if (typeof SharedArrayBuffer === 'undefined' || !self.crossOriginIsolated) missing.push('shared memory');
  if (!window.indexedDB) missing.push('storage');
  if (!document.createElement('canvas').getContext('2d')) missing.push('drawing');
  if (missing.length) {
    fill.parentNode.style.display = 'none';
    say('Sorry, this browser cannot run Quillop (it lacks ' + missing.join(', ') +
        '). Try a recent Chrome, Firefox or Safari.');
    window.quillopUnsupported = missing;
    return;
  }

  var insets = getComputedStyle(document.getElementById('insets'));
  var started = performance.now();
  var syncing = false, again = false;

  var Module = window.Module = {
    canvas: canvas,
    arguments: [],
    quillopSafeInsets: ['padding-left', 'padding-top', 'padding-right', 'padding-bottom'].map(function (p) {
      return parseFloat(insets.getPropertyValue(p)) || 0;
    }),
    print: function (t) { console.log(t); },
    printErr: function (t) { console.log(t); },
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
        if (err) console.log('quillop: could not read the saved store: ' + err);
        removeRunDependency('store');
      });
    }],
    quillopSync: function () {
      if (syncing) { again = true; return; }
      syncing = true;
      FS.syncfs(false, function (err) {
        syncing = false;
        if (err) console.log('quillop: could not save the store: ' + err);
        if (again) { again = false; Module.quillopSync(); }
      });
    },
    quillopFirstFrame: function () {
      fill.style.width = '100%';
      cover.classList.add('gone');
      window.quillopReady = performance.now() - started;
      console.log('quillop: first frame after ' + window.quillopReady.toFixed(0) + ' ms');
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

  document.addEventListener('visibilitychange', function () {
    if (Module._ql_web_visibility) Module._ql_web_visibility(document.hidden ? 1 : 0);
  });
  window.addEventListener('pagehide', function () { if (Module._ql_web_pagehide) Module._ql_web_pagehide(); });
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
})();
