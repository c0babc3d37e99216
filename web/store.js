// The app's data folder (/data, IDBFS) and the browser's storage. Every change is copied to
// IndexedDB as soon as the app commits it, but that copy is asynchronous and a page that is
// reloaded or closed stops it half way. So when the page is hidden or goes away, the whole folder
// (a few KB) is also written synchronously to localStorage, and the next start takes that copy
// if it is newer than what IndexedDB holds. Which is newer is told by a stamp file in the folder,
// rewritten (larger each time) before every copy of either kind.
function QuillopStore() {
  'use strict';
  var KEY = 'quillop.store', ROOT = '/data', STAMP = ROOT + '/web-stamp', MAX_BYTES = 2 << 20;
  // Nothing is copied either way until the folder holds what IndexedDB had: a copy of an empty
  // folder made while the page loads would look newer than the player's store.
  var ready = false, syncing = false, again = false;

  function readStamp() {
    try { return Number(FS.readFile(STAMP, {encoding: 'utf8'})) || 0; } catch (e) { return 0; }
  }
  function newStamp() {
    var s = Math.max(Date.now(), readStamp() + 1);
    FS.writeFile(STAMP, String(s));
    return s;
  }
  // Every file and folder below ROOT: path -> bytes (null for a folder).
  function walk(dir, out) {
    FS.readdir(dir).forEach(function (name) {
      if (name === '.' || name === '..') return;
      var path = dir + '/' + name, mode = FS.stat(path).mode;
      if (FS.isDir(mode)) {
        out[path] = null;
        walk(path, out);
      } else if (FS.isFile(mode)) {
        out[path] = FS.readFile(path);
      }
    });
    return out;
  }
  function toBase64(bytes) {
    var s = '';
    for (var i = 0; i < bytes.length; i += 0x8000) s += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(s);
  }
  function fromBase64(text) {
    var s = atob(text), bytes = new Uint8Array(s.length);
    for (var i = 0; i < s.length; i++) bytes[i] = s.charCodeAt(i);
    return bytes;
  }
  function readKept() {
    try { return JSON.parse(localStorage.getItem(KEY) || 'null'); } catch (e) { return null; }
  }
  function dropKept(upTo) {
    var kept = readKept();
    try { if (kept && kept.stamp <= upTo) localStorage.removeItem(KEY); } catch (e) { /* no storage */ }
  }

  // Copies the folder to IndexedDB; a copy asked for while one runs follows it.
  function sync() {
    if (!ready) return;
    if (syncing) { again = true; return; }
    syncing = true;
    var stamp = newStamp();
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.warn('quillop: could not save the store: ' + err);
      // IndexedDB now holds at least what a kept copy made before this one holds.
      else dropKept(stamp);
      if (again) { again = false; sync(); }
    });
  }

  // Called when hidden or going away, after the app has saved.
  function keep() {
    if (!ready) return;
    try {
      var stamp = newStamp(), all = walk(ROOT, {}), files = {}, bytes = 0;
      for (var path in all) {
        files[path] = all[path] === null ? null : toBase64(all[path]);
        bytes += all[path] === null ? 0 : all[path].length;
      }
      if (bytes > MAX_BYTES) throw new Error('the store is ' + bytes + ' bytes');
      localStorage.setItem(KEY, JSON.stringify({stamp: stamp, files: files}));
    } catch (e) {
      console.warn('quillop: could not keep the store in the page\u2019s storage (' + e.message + ')');
    }
    sync();
  }

  // At start, once IndexedDB was read into the folder: a newer kept copy replaces it.
  function recover() {
    ready = true;
    var kept = readKept();
    if (!kept || !kept.files) return;
    if (kept.stamp <= readStamp()) { dropKept(kept.stamp); return; }
    try {
      var now = walk(ROOT, {}), paths = Object.keys(now).sort().reverse();
      paths.forEach(function (p) {  // deepest first, so folders are empty when they go
        var dir = now[p] === null;
        if (p in kept.files && (kept.files[p] === null) === dir) return;
        delete now[p];
        if (dir) FS.rmdir(p); else FS.unlink(p);
      });
      Object.keys(kept.files).sort().forEach(function (p) {
        if (kept.files[p] === null) {
          if (!(p in now)) FS.mkdir(p);
        } else {
          FS.writeFile(p, fromBase64(kept.files[p]));
        }
      });
    } catch (e) {
      console.warn('quillop: could not restore the store kept in the page\u2019s storage (' + e.message + ')');
      return;
    }
    sync();
  }

  return {sync: sync, keep: keep, recover: recover};
}
