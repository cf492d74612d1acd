// Keeps the whole game in the browser's cache so that it starts with no network. The cache is
// named after the build (tools/web/build.sh writes VERSION): a new build installs a new cache
// beside the old one, takes over once it is complete, and the old one is deleted. Everything is
// served from the cache first, so a page and the game files it loads always come from one build.
'use strict';
var VERSION = '@VERSION@';
var CACHE = 'farmrace-' + VERSION;
importScripts('compression.js');
// The game's packed files are listed without their extension, which follows what this browser
// can unpack (and so what the page fetches).
var FILES = @FILES@.map(function (f) {
  var packing = compression();
  return f.slice(-7) === '.packed' ? f.slice(0, -7) + (packing ? { brotli: '.br', gzip: '.gz' }[packing] : '') : f;
});

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    // Checked with the server, which may have a newer build than the HTTP cache; what the page
    // has just downloaded is not downloaded again.
    return cache.addAll(FILES.map(function (f) { return new Request(f, { cache: 'no-cache' }); }));
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (keys) {
    return Promise.all(keys.filter(function (k) { return k.indexOf('farmrace-') === 0 && k !== CACHE; })
      .map(function (k) { return caches.delete(k); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    // The address's own arguments (?arg=...) do not make another page.
    return cache.match(request, { ignoreSearch: request.mode === 'navigate' }).then(function (hit) {
      // What the list leaves out (the unpacked files a browser without gzip streams fetches)
      // is kept once fetched.
      return hit || fetch(request).then(function (response) {
        if (response.ok && request.mode !== 'navigate') cache.put(request, response.clone());
        return response;
      });
    });
  }));
});
