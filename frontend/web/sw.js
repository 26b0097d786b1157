// The page's service worker: every file of one build of the page is kept in
// a cache named for that build (its version and a hash of its files) and
// served from there first, so that after one visit the game loads and plays
// without the server.
//
// - A build is cached whole or not at all: each file is fetched past the
//   browser's HTTP cache and must have the hash this build was made with, so
//   a server caught half-way through an update never leaves a mixed build in
//   the cache (the browser tries again at its next check).
// - Every request of a page names its build (?build=...): a page is served
//   from its own build's cache, never the old JavaScript with the new
//   WebAssembly, even while a new build takes over.
// - A new build takes over as soon as it is cached (so at the next load),
//   keeps the build it replaced for the pages still open, drops older ones,
//   tells the pages open that it is ready (they offer to reload), and leaves
//   a note that the next page reads once to say it was updated.
// - A build that cannot be cached tells the pages why.
//
// The build writes the two lines below (frontend/web/stamp.cmake).
'use strict';
var BUILD = '@VELDORIA_BUILD@';
var FILES = @VELDORIA_FILES@;

var PREFIX = 'veldoria-';
var CACHE = PREFIX + BUILD;
var NOTE = 'veldoria-updated'; // in the cache: this build replaced another

function stamped(name, build) {
  return new URL(name + '?build=' + encodeURIComponent(build), self.registration.scope).href;
}

function hex(buffer) {
  return Array.prototype.map
    .call(new Uint8Array(buffer), function (b) {
      return ('0' + b.toString(16)).slice(-2);
    })
    .join('');
}

// One file of this build from the server, checked against its hash.
function fetchChecked(name) {
  return fetch(new Request(stamped(name, BUILD), {cache: 'reload'})).then(function (response) {
    if (!response.ok) throw new Error(name + ': HTTP ' + response.status);
    var type = response.headers.get('Content-Type') || 'application/octet-stream';
    return response.arrayBuffer().then(function (body) {
      return crypto.subtle.digest('SHA-256', body).then(function (digest) {
        if (hex(digest) !== FILES[name]) throw new Error(name + ' is not of build ' + BUILD);
        return {name: name, body: body, type: type};
      });
    });
  });
}

// Fetch and check every file first, and only then fill the cache.
function fill() {
  return Promise.all(Object.keys(FILES).map(fetchChecked))
    .then(function (files) {
      return caches.open(CACHE).then(function (cache) {
        return Promise.all(
          files.map(function (f) {
            return cache.put(
              stamped(f.name, BUILD),
              new Response(f.body, {headers: {'Content-Type': f.type}})
            );
          })
        );
      });
    })
    .catch(function (error) {
      return caches.delete(CACHE).then(function () {
        throw error;
      });
    });
}

// Every page of the origin, controlled or not.
function pages() {
  return self.clients.matchAll({type: 'window', includeUncontrolled: true});
}

// A build that could not be cached tells the pages why (a storage quota too
// small for it is the player's to know: the page will not play offline).
self.addEventListener('install', function (event) {
  event.waitUntil(
    fill().then(
      function () {
        return self.skipWaiting();
      },
      function (error) {
        return pages().then(function (all) {
          all.forEach(function (p) {
            p.postMessage({veldoriaNotCached: (error && error.name) || 'Error'});
          });
          throw error;
        });
      }
    )
  );
});

// Keep this build and the one before it (caches come in the order they were
// made), and note the update for the next page.
self.addEventListener('activate', function (event) {
  event.waitUntil(
    caches
      .keys()
      .then(function (names) {
        var older = names.filter(function (n) {
          return n.indexOf(PREFIX) === 0 && n !== CACHE;
        });
        var drop = older.slice(0, -1);
        var noted =
          older.length === 0
            ? Promise.resolve()
            : caches.open(CACHE).then(function (c) {
                return c.put(NOTE, new Response(older[older.length - 1].slice(PREFIX.length)));
              });
        return Promise.all(
          drop
            .map(function (n) {
              return caches.delete(n);
            })
            .concat([noted])
        );
      })
      .then(function () {
        return self.clients.claim();
      })
      .then(pages)
      .then(function (all) {
        // The pages still showing an older build may offer to reload.
        all.forEach(function (p) {
          p.postMessage({veldoriaReady: BUILD});
        });
      })
  );
});

// From the named build's cache, or the network when that build is not kept.
function fromBuild(request, name, build) {
  return caches.match(stamped(name, build), {cacheName: PREFIX + build}).then(function (hit) {
    return hit || fetch(request);
  });
}

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET') return;
  var url = new URL(request.url);
  var scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || url.pathname.indexOf(scope.pathname) !== 0) return;
  var name = url.pathname.slice(scope.pathname.length);
  if (request.mode === 'navigate') {
    // The page itself, whatever options its address carries.
    if (name === '' || name === 'index.html') {
      event.respondWith(fromBuild(request, 'index.html', BUILD));
    }
    return;
  }
  var build = url.searchParams.get('build');
  if (build !== null) {
    event.respondWith(fromBuild(request, name, build));
  } else if (Object.prototype.hasOwnProperty.call(FILES, name)) {
    event.respondWith(fromBuild(request, name, BUILD)); // the manifest and icons
  }
});

// A page asks once at its start whether the build was updated since the
// last page; only the first to ask hears yes.  One answer at a time.
var asked = Promise.resolve();
self.addEventListener('message', function (event) {
  if (event.data !== 'updated?') return;
  var source = event.source;
  asked = asked
    .then(function () {
      return caches.open(CACHE).then(function (cache) {
        return cache.match(NOTE).then(function (note) {
          if (!note) return false;
          return cache.delete(NOTE).then(function () {
            return true;
          });
        });
      });
    })
    .catch(function () {
      return false;
    })
    .then(function (updated) {
      source.postMessage({veldoriaUpdated: updated, build: BUILD});
    });
  event.waitUntil(asked);
});
