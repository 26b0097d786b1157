// The game's pictures: the build sends them as their colour numbers,
// compressed (veldoria.pictures), which the page unpacks into
// /pictures/packed before the game starts; the game writes the picture
// files from it.  A server or browser that already took the compression off
// hands over the colour numbers as they are.

// The bytes through a (de)compression stream, at most limit bytes out: a
// promise (the pictures, and the links of the watch).
Veldoria.through = function (bytes, stream, limit) {
  var reader = new Blob([bytes]).stream().pipeThrough(stream).getReader();
  var parts = [],
    total = 0;
  function next() {
    return reader.read().then(function (part) {
      if (part.done) {
        var out = new Uint8Array(total),
          at = 0;
        parts.forEach(function (p) {
          out.set(p, at);
          at += p.length;
        });
        return out;
      }
      total += part.value.length;
      if (total > limit) {
        reader.cancel();
        throw new Error('too large');
      }
      parts.push(part.value);
      return next();
    });
  }
  return next();
};

(function () {
  var gzipMark = [0x1f, 0x8b];
  // The largest pack taken: the three pictures' colour numbers and the mark.
  var maxPack = 1024 * 1024;

  function unpack(bytes) {
    if (bytes[0] !== gzipMark[0] || bytes[1] !== gzipMark[1]) return bytes;
    return Veldoria.through(bytes, new DecompressionStream('gzip'), maxPack);
  }

  function load() {
    Veldoria.runtime.hold('veldoria-pictures');
    fetch(Module.locateFile('veldoria.pictures', ''))
      .then(function (response) {
        if (!response.ok) throw new Error('status ' + response.status);
        return response.arrayBuffer();
      })
      .then(function (buffer) {
        return unpack(new Uint8Array(buffer));
      })
      .then(function (pack) {
        Veldoria.runtime.files.makeFolder('/pictures');
        Veldoria.runtime.files.write('/pictures/packed', pack);
      })
      .catch(function () {
        Veldoria.message("The game's pictures could not be loaded: reload the page to try again.", {
          lasting: true,
        });
      })
      .then(function () {
        Veldoria.runtime.letGo('veldoria-pictures');
      });
  }

  Veldoria.runtime.beforeMain(load);
})();
