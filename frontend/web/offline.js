// The page offline: the service worker (sw.js, stamped by the build) keeps
// every file of this build and serves them from its cache first.  It is
// registered once the first picture is up, so that its own copy of the
// files does not slow the first visit's start.  A page that a new build
// has just replaced says so once; a page still open when a new build is
// ready offers "Reload to update"; a browser whose storage for the page is
// too small to keep the build says once that the page will not play
// offline.
Veldoria.offline = (function () {
  var started = false;
  var toldKey = 'veldoria-not-offline'; // the player was told: no room to keep the build
  // refused: why the last build could not be kept ('' while none was
  // refused); ready: the newer build ready to take over, or ''.
  var offline = {refused: '', ready: '', start: start};

  function told(yes) {
    try {
      if (yes === undefined) return localStorage.getItem(toldKey) !== null;
      if (yes) localStorage.setItem(toldKey, '1');
      else localStorage.removeItem(toldKey);
    } catch (e) {}
    return false;
  }

  function heard(event) {
    var data = event.data || {};
    if (data.veldoriaUpdated) Veldoria.message('Veldoria has been updated.');
    if (data.veldoriaNotCached) {
      offline.refused = data.veldoriaNotCached;
      if (data.veldoriaNotCached === 'QuotaExceededError' && !told()) {
        told(true);
        Veldoria.message(
          'This browser gives the page too little storage to keep the game: ' +
            'it plays only while online.',
          {seconds: 15}
        );
      }
    }
    if (data.veldoriaReady) {
      told(false); // a build was kept: the page plays offline
      if (data.veldoriaReady !== Module.veldoriaBuild) {
        offline.ready = data.veldoriaReady;
        var button = Veldoria.element('update');
        if (button) button.hidden = false;
      }
    }
  }

  function start() {
    var workers = navigator.serviceWorker;
    if (started || !workers || !window.isSecureContext) return;
    started = true;
    workers.addEventListener('message', heard);
    if (workers.controller) workers.controller.postMessage('updated?');
    workers.register('sw.js').catch(function (error) {
      console.error('veldoria: the page will not play offline: ' + error);
    });
    var button = Veldoria.element('update');
    if (button)
      button.addEventListener('click', function () {
        window.location.reload();
      });
  }

  return offline;
})();
