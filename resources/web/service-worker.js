// Keeps the page's files so that it starts without a network once it has
// been visited. Each build has its own name and its own cache: a new build
// is a new worker, which takes over at once and drops the old build's files.
"use strict";
const BUILD = "sila-@BUILD@";
const FILES = [@FILES@];

self.addEventListener("install", event => {
  event.waitUntil(caches.open(BUILD).then(cache => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", event => {
  event.waitUntil(caches.keys()
    .then(names => Promise.all(names.filter(name => name.startsWith("sila-") && name !== BUILD)
                                    .map(name => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The page's own files from the cache (the address's query aside); anything
// else, and a file the cache lacks, from the network.
self.addEventListener("fetch", event => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(BUILD)
    .then(cache => cache.match(request, {ignoreSearch: true}))
    .then(kept => kept || fetch(request)));
});
