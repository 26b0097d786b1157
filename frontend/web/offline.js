// The page offline: the service worker (sw.js, stamped by the build) keeps
// every file of this build and serves them from its cache first.  It is
// registered once the first picture is up, so that its own copy of the
// files does not slow the first visit's start.  A page that a new build
// has just replaced says so once.
Veldoria.offline = (function() {
  var started = false;

  function start() {
    var workers = navigator.serviceWorker;
    if (started || !workers || !window.isSecureContext) return;
    started = true;
    workers.addEventListener('message', function(event) {
      if (event.data && event.data.veldoriaUpdated) Veldoria.message('Veldoria has been updated.');
    });
    if (workers.controller) workers.controller.postMessage('updated?');
    workers.register('sw.js').catch(function(error) {
      console.error('veldoria: the page will not play offline: ' + error);
    });
  }

  return {start: start};
})();
