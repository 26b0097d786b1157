// What the page's scripts take from emscripten's runtime, which they are
// compiled into: the start of main, the module's files, and texts and bytes
// in the game's memory.  This is the one script that names the runtime's
// insides (its file system, run dependencies and string helpers); the
// others call these, so a newer emscripten changes this file alone.  The
// game's own exports (Module._veldoria_*) are called directly.
Veldoria.runtime = (function () {
  // Before main: start() runs once the module is ready, in the order asked.
  function beforeMain(start) {
    Module.preRun = Module.preRun || [];
    Module.preRun.push(start);
  }

  // Copy bytes into the game's memory for the length of use(at), whose
  // answer this returns.
  function withBytes(bytes, use) {
    var at = Module._malloc(Math.max(1, bytes.length));
    try {
      Module.HEAPU8.set(bytes, at);
      return use(at);
    } finally {
      Module._free(at);
    }
  }

  return {
    beforeMain: beforeMain,
    // Main waits until each name held before it is let go.
    hold: function (name) {
      addRunDependency(name);
    },
    letGo: function (name) {
      removeRunDependency(name);
    },

    // The module's files, by their full paths.
    files: {
      makeFolder: function (path) {
        FS.mkdir(path);
      },
      // A folder kept in memory at path, whose fsync calls sync(done), and
      // done(error) after (null: stored).
      mountInMemory: function (path, sync) {
        FS.mount(
          {
            mount: function (m) {
              return MEMFS.mount(m);
            },
            syncfs: function (m, populate, done) {
              sync(done);
            },
          },
          {},
          path
        );
      },
      // Whether a file's mode (as the file system keeps it) is a regular file's.
      isFileMode: function (mode) {
        return FS.isFile(mode);
      },
      isFile: function (path) {
        return FS.isFile(FS.stat(path).mode);
      },
      // The names in a folder, '.' and '..' with them.
      names: function (path) {
        return FS.readdir(path);
      },
      read: function (path) {
        return FS.readFile(path);
      },
      write: function (path, bytes) {
        FS.writeFile(path, bytes);
      },
      rename: function (from, to) {
        FS.rename(from, to);
      },
      remove: function (path) {
        FS.unlink(path);
      },
    },

    // The text the game wrote at at (UTF-8, up to its closing 0 or length
    // bytes).
    text: function (at, length) {
      return UTF8ToString(at, length);
    },
    // The length bytes the game holds at at, as they are there now (a view
    // of its memory: copy them before the game runs again).
    bytes: function (at, length) {
      return Module.HEAPU8.subarray(at, at + length);
    },
    // The count 32-bit words the game holds at at (a view of its memory).
    words: function (at, count) {
      return Module.HEAPU32.subarray(at >> 2, (at >> 2) + count);
    },
    // Put text in the game's buffer at at of size bytes (when at is not 0),
    // cut to fit with its closing 0; the text's whole length in bytes.
    putText: function (text, at, size) {
      if (at) stringToUTF8(text, at, size);
      return lengthBytesUTF8(text);
    },
    withBytes: withBytes,
    // Each text as a C string in the game's memory for the length of
    // use(at...), whose answer this returns.
    withTexts: function (texts, use) {
      var at = texts.map(function (text) {
        var size = lengthBytesUTF8(text) + 1;
        var where = Module._malloc(size);
        stringToUTF8(text, where, size);
        return where;
      });
      try {
        return use.apply(null, at);
      } finally {
        at.forEach(function (where) {
          Module._free(where);
        });
      }
    },
    // size bytes of the game's memory for the length of use(at).
    withSpace: function (size, use) {
      return withBytes(new Uint8Array(size), use);
    },
  };
})();
