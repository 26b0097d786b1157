// The game's directory in the browser's storage: /veldoria, in memory while
// the page runs, kept in IndexedDB file by file (in the layout of
// emscripten's IDBFS, so the games that earlier pages stored still load).
//
// - Only the tab that holds the game reads and writes it (tabs.js): a tab
//   that has handed the game over never writes again, and the tab that takes
//   it reads the files afresh, so nothing any tab wrote is lost.  A tab
//   watching a recording only reads them, holding nothing.
// - The game writes a file whole: a temporary file, its fsync, a rename.
//   Under ASYNCIFY the fsync waits here while the temporary file's bytes are
//   stored under the file's own name, in one IndexedDB transaction that
//   lands whole or not at all.  When it fails (the browser's storage is
//   full) the fsync fails, so the game reports it as it does a full disk,
//   the page says which file was not stored, and the stored files stay as
//   they were.
// - What the game changes without an fsync (a deleted file) is written when
//   it next waits for a key; a write only happens when a file changed.
// - The pictures come with the page, new with each build: they are never
//   stored (the copies earlier pages stored go at the first write).
// - A game played by hand-over keeps its files in a folder of its own,
//   GAME-<its id>, beside the player's: each of its files is stored under
//   the folder's name and its own, as the player's are.
// Without IndexedDB the game still plays, in memory, and says so.
Veldoria.storage = (function () {
  var runtime = Veldoria.runtime;
  var dir = '/veldoria';
  var database = '/veldoria',
    table = 'FILE_DATA',
    version = 21;
  var picture = /^VELDOR[123]\.OVL$/;
  var temporary = /^(.+)\.tmp\d+-\d+$/; // "<name>.tmp<pid>-<n>"
  var fileMode = 33206; // a regular file, rw for all
  // The player's words for the files, never their names; null for a file
  // the player never hears of (the lock file the game keeps beside them).
  var names = {
    'VELDORIA.SAV': 'saved game',
    'VELDORIA.SCR': 'score table',
    'veldoria.conf': 'settings',
    'VELDORIA.CHR': 'chronicle',
  };
  // A game played by hand-over's folder (GAME- and its id in hex).
  var gameFolder = /^GAME-[0-9a-f]{16}$/;
  function wordFor(name) {
    var slash = name.indexOf('/');
    if (slash >= 0) {
      var of = wordFor(name.slice(slash + 1));
      return of && "sent game's " + of;
    }
    if (names[name]) return names[name];
    return /^VELDORIA\.SCR\.bak\d*$/.test(name) ? "damaged score table's copy" : null;
  }
  var db = null; // IndexedDB, once this tab holds the game
  var stored = {}; // name: the bytes IndexedDB holds (null: to remove)
  var holder = false; // this tab holds the game and may write
  var writing = false;
  var waiting = []; // callbacks of the writes asked for meanwhile
  var told = ''; // the last failure said, so it is said only once
  var persistAsked = false;
  var tell = function () {};

  // The game's directory: mounted before main, which waits until this tab
  // holds the game and its files are read.
  function mount(say) {
    tell = say;
    runtime.files.makeFolder(dir);
    if (typeof indexedDB === 'undefined') {
      say(
        'This browser keeps no storage for this page: saved games and scores ' +
          'last only until the page is closed.',
        {lasting: true}
      );
      return;
    }
    runtime.files.mountInMemory(dir, write);
    runtime.hold('veldoria-storage');
    if (Veldoria.watch.asked) {
      // A page watching a recording plays it in its memory: it only reads
      // the player's files (the colours of the settings), never writes
      // them, and so takes the game from no tab.
      load(function () {
        if (db) db.close();
        db = null;
        runtime.letGo('veldoria-storage');
      });
      return;
    }
    Veldoria.tabs.hold(function () {
      holder = true;
      load(function (err) {
        if (err) {
          db = null;
          say(
            'The browser refused this page its storage: saved games and scores ' +
              'last only until the page is closed.',
            {lasting: true}
          );
        }
        // The game kept when a tab was last closed mid-game (kept.js).
        Veldoria.kept.begin();
        runtime.letGo('veldoria-storage');
      });
    }, handOver);
  }

  // Read every stored file into the directory.
  function load(done) {
    var request;
    try {
      request = indexedDB.open(database, version);
    } catch (e) {
      done(e);
      return;
    }
    request.onupgradeneeded = function () {
      var made = request.result;
      var files = made.objectStoreNames.contains(table)
        ? request.transaction.objectStore(table)
        : made.createObjectStore(table);
      if (!files.indexNames.contains('timestamp')) {
        files.createIndex('timestamp', 'timestamp', {unique: false});
      }
    };
    request.onerror = function (event) {
      event.preventDefault();
      done(request.error);
    };
    request.onsuccess = function () {
      db = request.result;
      var read, keys, values;
      try {
        read = db.transaction(table, 'readonly');
        keys = read.objectStore(table).getAllKeys();
        values = read.objectStore(table).getAll();
      } catch (e) {
        done(e);
        return;
      }
      read.oncomplete = function () {
        keys.result.forEach(function (key, i) {
          take(String(key), values.result[i]);
        });
        done(null);
      };
      read.onabort = function () {
        done(read.error);
      };
    };
  }

  // One stored entry into the directory; pictures and temporary files that
  // earlier pages stored are left out, to be removed at the first write.
  function take(key, entry) {
    var name = key.slice(dir.length + 1);
    var parts = name.split('/');
    if (
      key.indexOf(dir + '/') !== 0 ||
      parts.length > 2 ||
      (parts.length === 2 && !gameFolder.test(parts[0])) ||
      !entry ||
      !runtime.files.isFileMode(entry.mode)
    ) {
      return;
    }
    var base = parts[parts.length - 1];
    if (picture.test(base) || temporary.test(base)) {
      stored[name] = null;
      return;
    }
    var bytes = new Uint8Array(entry.contents);
    if (parts.length === 2) makeFolder(dir + '/' + parts[0]);
    runtime.files.write(dir + '/' + name, bytes);
    stored[name] = bytes;
  }

  function makeFolder(path) {
    try {
      runtime.files.makeFolder(path);
    } catch (e) {
      // It is there already.
    }
  }

  // The directory as it is to be stored: each file by name, a temporary
  // file's bytes under the name it is being written for.
  // The games played by hand-over's folders are read the same way, their
  // files named with the folder's name.
  function present() {
    var files = {};
    function from(folder, prefix) {
      runtime.files.names(folder).forEach(function (name) {
        var path = folder + '/' + name;
        if (name === '.' || name === '..') return;
        if (!runtime.files.isFile(path)) {
          if (!prefix && gameFolder.test(name)) from(path, name + '/');
          return;
        }
        var of = temporary.exec(name);
        var target = of ? of[1] : name;
        if (picture.test(target)) return;
        if (of || !(prefix + target in files)) files[prefix + target] = runtime.files.read(path);
      });
    }
    from(dir, '');
    return files;
  }

  function same(a, b) {
    if (!a || !b || a.length !== b.length) return false;
    for (var i = 0; i < a.length; i++) if (a[i] !== b[i]) return false;
    return true;
  }

  // Store what changed since the last write; done(error) after, with null
  // when nothing needed storing.  One write at a time: the writes asked for
  // meanwhile become one write after it.  A tab that no longer holds the
  // game never writes: its game stands still (done is never called).
  // again: the write is only another try at what failed before (at a wait
  // for a key), whose failure is said only when it is a new one.
  function write(done, again) {
    if (!db) {
      done(null);
      return;
    }
    if (!holder) return;
    if (writing) {
      waiting.push(done);
      return;
    }
    writing = true;
    var files = present();
    var changed = Object.keys(files).filter(function (n) {
      return !same(files[n], stored[n]);
    });
    var gone = Object.keys(stored).filter(function (n) {
      return !(n in files);
    });
    if (!changed.length && !gone.length) {
      finish(done, null);
      return;
    }
    var tx;
    try {
      tx = db.transaction(table, 'readwrite');
      var store = tx.objectStore(table);
      changed.forEach(function (n) {
        store.put({timestamp: new Date(), mode: fileMode, contents: files[n]}, dir + '/' + n);
      });
      gone.forEach(function (n) {
        store.delete(dir + '/' + n);
      });
    } catch (e) {
      if (tx) tx.abort();
      failed(changed.concat(gone), e, again);
      finish(done, e);
      return;
    }
    tx.oncomplete = function () {
      changed.forEach(function (n) {
        stored[n] = files[n];
      });
      gone.forEach(function (n) {
        delete stored[n];
      });
      told = '';
      if (changed.indexOf('VELDORIA.SAV') >= 0) askToKeep();
      finish(done, null);
    };
    tx.onabort = function () {
      var error = tx.error || new Error('the browser gave up the write');
      failed(changed.concat(gone), error, again);
      finish(done, error);
    };
  }

  function finish(done, error) {
    writing = false;
    done(error);
    if (waiting.length) {
      var all = waiting;
      waiting = [];
      write(function (err) {
        all.forEach(function (d) {
          d(err);
        });
      });
    }
  }

  // Say which of the player's files were not stored.
  function failed(which, error, again) {
    var what = which.map(wordFor).filter(function (n, i, all) {
      return n && all.indexOf(n) === i;
    });
    if (!what.length) {
      console.error(
        'veldoria: the browser did not store ' +
          which.join(', ') +
          ' (' +
          (error && error.name) +
          ')'
      );
      return;
    }
    var text =
      'The ' +
      what.join(' and the ') +
      ' could not be stored: ' +
      (error && error.name === 'QuotaExceededError'
        ? "the browser's storage for this page is full."
        : 'the browser refused to store ' + (what.length > 1 ? 'them' : 'it') + '.') +
      ' What was stored before is kept.';
    console.error('veldoria: ' + text + ' (' + (error && error.name) + ')');
    if (error && typeof error === 'object') error.reported = true;
    if (!again || text !== told) tell(text);
    told = text;
  }

  // Say text after the message showing, if one is.
  function tellToo(text, options) {
    var shown = Veldoria.message.text();
    tell(shown ? shown + ' ' + text : text, options);
  }

  // At the first save, ask the browser to keep the storage; when it will
  // not promise to, say so once, and how to keep a copy.
  function askToKeep() {
    if (persistAsked) return;
    persistAsked = true;
    var s = navigator.storage;
    if (!s || !s.persist || !s.persisted) return;
    s.persisted()
      .then(function (yes) {
        return yes || s.persist();
      })
      .then(
        function (kept) {
          if (!kept) {
            tellToo(
              "This browser may clear the game's storage to make room, or when the page has " +
                'not been used for a while: keep a copy of your saved game with Files > ' +
                'Download saved game.',
              {seconds: 15}
            );
          }
        },
        function () {}
      );
  }

  // Another tab takes the game: once the write under way is done, stop
  // writing for good, then let go.
  function handOver(letGo) {
    var stop = function () {
      holder = false;
      letGo();
    };
    if (writing) waiting.push(stop);
    else stop();
  }

  // Replace a file of the game's directory whole (an upload): a temporary
  // file renamed over it, then stored.  done(error) after; when it could not
  // be stored, the file in memory is put back as it was, as the stored one.
  function replace(name, bytes, done) {
    var target = dir + '/' + name;
    var before = read(name);
    var scratch = target + '.upload';
    try {
      runtime.files.write(scratch, bytes);
      runtime.files.rename(scratch, target);
    } catch (e) {
      try {
        runtime.files.remove(scratch);
      } catch (ignored) {}
      done(e);
      return;
    }
    write(function (err) {
      if (err) {
        try {
          if (before) runtime.files.write(target, before);
          else runtime.files.remove(target);
        } catch (ignored) {}
      }
      done(err);
    });
  }

  function read(name) {
    try {
      return runtime.files.read(dir + '/' + name);
    } catch (e) {
      return null;
    }
  }

  return {
    mount: mount,
    // Store what changed; done(error) after (the game's end, an upload).
    flush: function (done) {
      write(done || function () {});
    },
    // Store what the game changed without an fsync: at each wait for a key.
    settle: function () {
      write(function () {}, true);
    },
    replace: replace,
    read: read,
    persistent: function () {
      return db !== null;
    },
    busy: function () {
      return writing;
    },
    // This tab holds the game (it may play and write).
    holds: function () {
      return holder;
    },
  };
})();
