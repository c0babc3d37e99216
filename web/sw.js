// Keeps the page's files for offline starts and gives the page the cross-origin isolation its
// threads need when the server sends no such headers. scripts/web.sh fills in the build and
// the file list; a new build is a new cache, installed in the background and used from the next
// start on (the running page keeps the files it has).
'use strict';
const BUILD = '@BUILD@';
const FILES = [@FILES@];
const CACHE = 'quillop-' + BUILD;

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    const total = FILES.reduce((n, f) => n + f[1], 0);
    let done = 0;
    const pages = await self.clients.matchAll({ includeUncontrolled: true, type: 'window' });
    await Promise.all(FILES.map(async ([file, bytes]) => {
      // Straight from the server: an HTTP cache could hand back the previous build's file.
      const response = await fetch(new Request(file, { cache: 'reload' }));
      if (!response.ok) throw new Error(`${file}: ${response.status}`);
      await cache.put(file, response);
      done += bytes;
      for (const page of pages) page.postMessage({ quillopInstall: [done, total] });
    }));
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith('quillop-') && name !== CACHE) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

// The headers a static server may not send; without them the page has no shared memory.
function isolated(response) {
  if (!response || response.type === 'opaque' || response.status === 0) return response;
  const headers = new Headers(response.headers);
  headers.set('Cross-Origin-Opener-Policy', 'same-origin');
  headers.set('Cross-Origin-Embedder-Policy', 'require-corp');
  headers.set('Cross-Origin-Resource-Policy', 'same-origin');
  // The body is already decoded here.
  headers.delete('Content-Encoding');
  headers.delete('Content-Length');
  return new Response(response.body, { status: response.status, statusText: response.statusText, headers });
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    const kept = await cache.match(request, { ignoreSearch: true, ignoreVary: true });
    if (kept) return isolated(kept);
    try {
      return isolated(await fetch(request));
    } catch (e) {
      // Offline and not kept: the start page stands in for any address in scope.
      if (request.mode === 'navigate') {
        const page = await cache.match('./', { ignoreVary: true });
        if (page) return isolated(page);
      }
      throw e;
    }
  })());
});
