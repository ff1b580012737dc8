// The page's service worker: it keeps the files of one build of the page in a cache named for
// that build and answers the page's requests for them from there, so that the page loads and
// plays offline once it has been visited. offline_cache.py writes it beside the page with the
// build's files and their digests in place of the line below.
const BUILD = {};  // {version, files: {name: [accepted 'sha256-' digests]}, onDemand: [name]}

// The caches of this copy of the page (its scope) are told apart from those of any other copy
// on the same origin.
const PREFIX = 'kivo ' + self.registration.scope + ' ';
const CACHE = PREFIX + BUILD.version;

// A file of the build, fetched with its digests as the request's integrity: the browser checks
// the body as it comes, and a body that matches none fails the fetch. The worker itself never
// reads a file's bytes, which go from the network to the cache.
function fetchBuilds(name, cache) {
  return fetch(name, {cache, integrity: BUILD.files[name].join(' ')});
}

// A file of the build: revalidated with the server, so that the copy the page has just loaded
// serves when it is the build's; fetched whole if the browser's copy is another build's (a
// server that dates its files by the second can take one for the other).
async function fetchChecked(name) {
  let response;
  try {
    response = await fetchBuilds(name, 'no-cache');
  } catch (e) {
    response = await fetchBuilds(name, 'reload').catch(() => {
      throw new Error(name + ' is not the one of build ' + BUILD.version);
    });
  }
  if (!response.ok) throw new Error(name + ': the server answered ' + response.status);
  return [name, response];
}

// The build's files, checked, then all of them stored at once: the cache holds the build's
// files whole, or the install fails and the worker before keeps serving its own build. The
// files kept on demand (the picture sets for scaled screens) are among them only where an
// older build kept them: the screen here has needed them.
async function fill() {
  const older = await olderCaches();
  const kept = new Set();
  for (const name of older) {
    for (const request of await (await caches.open(name)).keys()) kept.add(inScope(request.url));
  }
  const names = Object.keys(BUILD.files).filter(name => !BUILD.onDemand.includes(name) ||
                                                        kept.has(name));
  const fetched = await Promise.all(names.map(fetchChecked));
  const cache = await caches.open(CACHE);
  await Promise.all(fetched.map(([name, response]) => cache.put(name, response)));
}

async function olderCaches() {
  return (await caches.keys()).filter(name => name.startsWith(PREFIX) && name !== CACHE);
}

self.addEventListener('install', event => {
  event.waitUntil(fill().then(() => self.skipWaiting()));
});

// Asks a window whether its game has started; one that does not answer within the time has not.
function started(client) {
  return new Promise(resolve => {
    const channel = new MessageChannel();
    const timer = setTimeout(() => resolve(false), 1500);
    channel.port1.onmessage = event => {
      clearTimeout(timer);
      resolve(event.data === true);
    };
    client.postMessage('kivo-started?', [channel.port2]);
  });
}

// Once this build takes over from an older one, the older build's caches go. A window that the
// older build was still loading (or that it could not start) would go on with this build's
// files under the older build's: it loads afresh, whole from this build. A window already
// playing plays on.
async function reloadStalled() {
  const windows = await self.clients.matchAll({type: 'window'});
  await Promise.all(windows.map(async client => {
    // A window gone meanwhile, or no longer this worker's, is left as it is.
    if (!(await started(client))) await client.navigate(client.url).catch(() => null);
  }));
}

self.addEventListener('activate', event => {
  const takeOver = (async () => {
    const older = await olderCaches();
    await Promise.all(older.map(name => caches.delete(name)));
    await self.clients.claim();
    return older.length > 0;
  })();
  event.waitUntil(takeOver);
  // Not waited for: the windows' new loads come to this worker, which answers them only once
  // it is active.
  takeOver.then(replaced => replaced && reloadStalled());
});

// The build's file that a request of this origin names: the page itself for its folder or its
// index.html (whatever the query), or one of the files it loads; null for anything else.
function fileOf(request) {
  const path = inScope(request.url);
  if (path === '' || path === 'index.html') return 'index.html';
  return path !== null && new URL(request.url).search === '' && Object.hasOwn(BUILD.files, path)
      ? path : null;
}

// A URL's path below the worker's scope, or null for one outside it.
function inScope(address) {
  const url = new URL(address);
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return null;
  return url.pathname.slice(scope.pathname.length);
}

// The build's files come from its cache; one it does not hold yet (a picture set asked for
// the first time) from the network, kept if it is the build's. Everything else goes to the
// network as if there were no worker.
self.addEventListener('fetch', event => {
  if (event.request.method !== 'GET') return;
  const name = fileOf(event.request);
  if (!name) return;
  event.respondWith((async () => {
    // caches.match, unlike caches.open, makes no cache: this one may be gone for a newer build.
    const cached = await caches.match(name, {cacheName: CACHE});
    if (cached) return cached;
    // Kept if it is the build's; one that is not still goes to the page, as the network's.
    const checked = await fetchBuilds(name, 'default').catch(() => null);
    if (!checked) return fetch(event.request);
    if (checked.ok && (await caches.has(CACHE))) {
      await (await caches.open(CACHE)).put(name, checked.clone());
    }
    return checked;
  })());
});
