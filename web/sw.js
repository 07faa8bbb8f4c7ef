// The service worker: keeps every file of the game in a cache of this build's own, so the game starts and
// plays without a network once it has loaded. scripts/web fills in the build's name and file list.
"use strict";
const BUILD = "@BUILD@";
const FILES = @FILES@;
const CACHE = "slingmerge-" + BUILD;

self.addEventListener("install", (event) => {
  // All or nothing: a build whose files cannot all be fetched does not take over.
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith("slingmerge-") && n !== CACHE)
                                        .map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") return;
  event.respondWith(
    caches.open(CACHE)
      .then((cache) => cache.match(event.request, { ignoreSearch: true }))
      .then((hit) => hit || fetch(event.request)));
});
