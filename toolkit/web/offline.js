// Runs before the module starts (a --pre-js): once the game has drawn its first frame, the
// page registers its service worker (service-worker.js), which keeps this build's files for
// playing offline. Registering only then leaves the first visit's bandwidth to the game, and
// the worker finds the files in the browser's cache. Once the worker has taken the page over,
// the page asks it once more for what it loaded before, so that the worker keeps the picture
// set this screen needs too. The worker asks, when a newer build takes over, whether the game
// here has started: a page that has not loads afresh.
(function() {
  if (typeof navigator === 'undefined' || !navigator.serviceWorker ||
      !/^https?:$/.test(location.protocol)) {
    return;  // no worker here (opened as a file, or not a secure context): online only
  }
  var root = document.documentElement;
  var started = function() { return Boolean(root.dataset.firstFrame); };
  navigator.serviceWorker.addEventListener('message', function(event) {
    if (event.data === 'kivo-started?' && event.ports[0]) event.ports[0].postMessage(started());
  });
  navigator.serviceWorker.startMessages();
  navigator.serviceWorker.addEventListener('controllerchange', function() {
    performance.getEntriesByType('resource').forEach(function(entry) {
      if (entry.name.indexOf(location.origin + '/') === 0) {
        fetch(entry.name).catch(function() {});
      }
    });
  });
  var register = function() {
    // A browser that refuses (private mode, storage turned off) leaves the page online only.
    navigator.serviceWorker.register('service-worker.js').catch(function() {});
  };
  if (started()) {
    register();
    return;
  }
  var watch = new MutationObserver(function() {
    if (!started()) return;
    watch.disconnect();
    register();
  });
  watch.observe(root, {attributes: true, attributeFilter: ['data-first-frame']});
})();
