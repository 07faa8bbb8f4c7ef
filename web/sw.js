// The service worker: keeps every file of the game in a cache of this build's own, so the game starts and
// plays without a network once it has loaded. scripts/web fills in the build's name and file list.
//
// The page registers it after its first frame, when the browser's HTTP cache holds every file the page
// loaded: the install asks again with the cache's validators (ETag, Last-Modified), so a file the page has
// already loaded comes back as a short 304 from the HTTP cache instead of a second download, and a file of
// another build (say, one the old worker served) is downloaded fresh.
"use strict";
const BUILD = "@BUILD@";
const FILES = @FILES@;
const CACHE = "slingmerge-" + BUILD;

self.addEventListener("install", (event) => {
  // All or nothing: a build whose files cannot all be fetched does not take over.
  const requests = FILES.map((file) => new Request(file, { cache: "no-cache" }));
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(requests)).then(() => self.skipWaiting()));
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
