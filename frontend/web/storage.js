// The game's directory in the browser's persistent storage: IndexedDB under
// /veldoria, loaded before the game starts.  The game writes its files
// whole or not at all (a temporary file, fsync, rename, fsync of the
// directory); under ASYNCIFY each fsync writes the directory through to
// IndexedDB before it returns, so the stored copy keeps that promise.
// Without IndexedDB the game still plays, in memory, and says so.
Veldoria.storage = (function() {
  var dir = '/veldoria';
  var persistent = false;
  var syncing = false, again = false;

  function mount(say) {
    FS.mkdir(dir);
    if (typeof indexedDB === 'undefined') {
      say('This browser keeps no storage for this page: saved games and scores ' +
          'last only until the page is closed.');
      return;
    }
    FS.mount(IDBFS, {}, dir);
    addRunDependency('veldoria-storage');
    FS.syncfs(true, function(err) {
      if (err) {
        say('The browser refused this page its storage: saved games and scores ' +
            'last only until the page is closed.');
      } else {
        persistent = true;
      }
      removeRunDependency('veldoria-storage');
    });
  }

  // Write the memory copy through to IndexedDB; done(error) after.
  function flush(done) {
    if (!persistent) { if (done) done(null); return; }
    FS.syncfs(false, function(err) { if (done) done(err); });
  }

  // Write through whatever the game changed without an fsync (a deleted
  // file): called whenever the game starts to wait for a key.  One at a
  // time; a call during a sync runs once after it.
  function settle() {
    if (!persistent) return;
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function() {
      syncing = false;
      if (again) { again = false; settle(); }
    });
  }

  // Replace a file of the game's directory whole: a temporary file renamed
  // over it, then written through.
  function replace(name, bytes, done) {
    var target = dir + '/' + name;
    var temporary = target + '.upload';
    try {
      FS.writeFile(temporary, bytes);
      FS.rename(temporary, target);
    } catch (e) {
      try { FS.unlink(temporary); } catch (ignored) {}
      done(e);
      return;
    }
    flush(done);
  }

  function read(name) {
    try {
      return FS.readFile(dir + '/' + name);
    } catch (e) {
      return null;
    }
  }

  return {
    mount: mount, flush: flush, settle: settle, replace: replace, read: read,
    persistent: function() { return persistent; },
    busy: function() { return syncing; },
  };
})();
