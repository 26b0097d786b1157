// Watching a recording on the page.  A link index.html#replay=... carries
// one, deflated (raw) and written in base64url; the page opened with it
// plays the recording instead of a game of its own (&pace=fast or
// &pace=instant play it faster), in a directory of the page's memory, so
// nothing reaches the player's stored files.  Files > Watch a recording
// takes one from a file, and Files > Copy a link to this game makes the
// link of the game being played (or watched).  The game checks every
// recording as a key script; a damaged one is refused with a message.
Veldoria.watch = (function () {
  var element = Veldoria.element,
    say = Veldoria.message,
    through = Veldoria.through;
  // The longest recording taken, unpacked: as the window's watch.
  var maxRecording = 4 * 1024 * 1024;
  // The longest link the browser opens.
  var maxLink = 2 * 1024 * 1024;
  // text: the recording to watch (null: the page plays a game of its own);
  // finished: null while it plays, then the game's status.
  var watch = {text: null, pace: 'recorded', finished: null};

  function toBase64Url(bytes) {
    var s = '';
    for (var i = 0; i < bytes.length; i += 0x8000) {
      s += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    }
    return btoa(s).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
  }

  function fromBase64Url(text) {
    if (!/^[A-Za-z0-9_-]+$/.test(text)) throw new Error('not base64url');
    var s = atob(text.replace(/-/g, '+').replace(/_/g, '/'));
    var bytes = new Uint8Array(s.length);
    for (var i = 0; i < s.length; i++) bytes[i] = s.charCodeAt(i);
    return bytes;
  }

  // The link that plays text: a promise.
  watch.link = function (text) {
    var bytes = new TextEncoder().encode(text);
    return through(bytes, new CompressionStream('deflate-raw'), maxLink).then(function (packed) {
      var url = new URL(window.location.href);
      url.hash = 'replay=' + toBase64Url(packed);
      return url.href;
    });
  };

  // The recording a link's hash carries: a promise of its text, or of why
  // the link gives none, in words the player can act on.
  var cutShort = 'the link was cut short or changed; copy the whole link again';
  function unpack(packed) {
    if (!packed) {
      return Promise.reject(
        new Error('the link ends where its recording should be; ' + 'copy the whole link again')
      );
    }
    var bytes;
    try {
      bytes = fromBase64Url(packed);
    } catch (e) {
      return Promise.reject(new Error(cutShort));
    }
    return through(bytes, new DecompressionStream('deflate-raw'), maxRecording).then(
      function (out) {
        try {
          return new TextDecoder('utf-8', {fatal: true}).decode(out);
        } catch (e) {
          throw new Error('it is not text, so it is no recording');
        }
      },
      function (e) {
        throw new Error(
          e && e.message === 'too large'
            ? 'it unpacks to more than 4 MiB, more than any game records'
            : cutShort
        );
      }
    );
  }

  // Why the game refused a recording, without the piece of it the game
  // quotes: a damaged recording's bytes mean nothing to the player.
  function unquoted(why) {
    if (why.indexOf("'") < 0) return why;
    var line = /^line (\d+)/.exec(why);
    return line
      ? 'its line ' + line[1] + ' is not one the game can play'
      : 'it is not a recording the game can play';
  }

  // A recording refused: the page reloads without it, to play the player's
  // own game as a page that holds it (a watching page holds no game), and
  // says why once it has.
  var saidKey = 'veldoria-refused';
  function refuse(why, sound) {
    // sound: the recording is whole, but its keys would play another game.
    var text = sound
      ? 'This recording cannot be watched: ' + why + '. The page plays a game of its own.'
      : 'This recording is damaged' +
        (why ? ' (' + unquoted(why) + ')' : '') +
        ': it cannot be watched. The page plays a game of its own.';
    try {
      sessionStorage.setItem(saidKey, text);
    } catch (e) {}
    history.replaceState(null, '', window.location.pathname + window.location.search);
    window.location.reload();
  }
  try {
    var refused = sessionStorage.getItem(saidKey);
    sessionStorage.removeItem(saidKey);
    if (refused) say(refused, {lasting: true});
  } catch (e) {}

  // Space or Pause pauses and plays on, N or Turn plays one turn: orders
  // for the game's watch, which keeps the pace, the pause and the turn
  // (frontend/watch_host.h) and says when it pauses.  Orders given before
  // the game began wait for it.
  var paused = false,
    early = [];
  function playing() {
    return watch.text !== null && watch.finished === null;
  }
  function order(which) {
    if (!playing()) return;
    if (!Module.calledRun) {
      early.push(which);
      return;
    }
    Module._veldoria_web_watch_order(which);
    Veldoria.page.wakeGame();
  }
  function togglePause() {
    order(0);
  }
  function playOneTurn() {
    order(1);
  }
  // A key while a recording plays: Space pauses or plays on, N plays one
  // turn.  True when the watch took it.
  watch.key = function (event) {
    if (!playing() || event.ctrlKey || event.altKey || event.metaKey) return false;
    if (event.code === 'Space') togglePause();
    else if (event.code === 'KeyN') playOneTurn();
    else return false;
    return true;
  };
  // The game's watch began (watch_library.js): the orders given before are
  // its now.
  watch.begins = function () {
    early.splice(0).forEach(function (which) {
      Module._veldoria_web_watch_order(which);
    });
  };
  // The game's watch paused or plays on (watch_library.js).
  watch.showPaused = function (on) {
    paused = on;
    element('watch-pause').textContent = on ? 'Play' : 'Pause';
    element('watch-pause').setAttribute('aria-pressed', on ? 'true' : 'false');
  };
  watch.paused = function () {
    return paused;
  };
  // What the game's watch says of itself (watch_library.js): "Paused", the
  // instant pace's share of the keys replayed, or '' once it has nothing to
  // say.  It stands in the page's message until it changes, and in the
  // page's title.
  var sign = '',
    title = document.title;
  watch.showSign = function (text) {
    if (text) say(text, {lasting: true});
    else if (sign && say.text() === sign) say('');
    sign = text;
    document.title = text ? title + ' - ' + text : title;
  };

  // The game watches the recording, with a warning the player should see
  // (watch_library.js).
  watch.warns = function (why) {
    say(why.charAt(0).toUpperCase() + why.slice(1) + '.', {lasting: true});
  };

  // The game's end of the watch (watch_library.js).
  watch.watched = function (status, why) {
    if (status === 2 || status === 3) {
      refuse(why, status === 3);
      return;
    }
    // The keypad comes back in the place of the watch's buttons.
    element('watch-pause').hidden = element('watch-step').hidden = true;
    element('keypad-toggle').hidden = false;
    element('toolbar').classList.remove('watching');
    watch.finished = status;
    say(
      status === 0
        ? 'The recording is over. F4 shows its chronicle; reload the page to watch again.'
        : 'The recording stopped with an error.',
      {lasting: true}
    );
  };

  // Whether the game takes text as a recording: '' if so, else why not.
  function check(text) {
    var bytes = new TextEncoder().encode(text);
    if (!bytes.length) return 'it is empty';
    if (bytes.length > maxRecording) return 'it is larger than 4 MiB';
    var runtime = Veldoria.runtime;
    return runtime.withBytes(bytes, function (at) {
      return runtime.withSpace(256, function (why) {
        var ok = Module._veldoria_web_check_recording(at, bytes.length, why, 256) === 1;
        return ok ? '' : runtime.text(why);
      });
    });
  }

  // A recording chosen with Files > Watch a recording: checked, then the
  // page opens its link.
  function watchFile(file) {
    if (file.size > maxRecording) {
      refuse('it is larger than 4 MiB');
      return;
    }
    file
      .text()
      .then(function (text) {
        var why = check(text);
        if (why) {
          say(
            'That file is not a recording the game can play (' +
              unquoted(why) +
              '). Nothing changed.'
          );
          return;
        }
        return watch.link(text).then(function (url) {
          window.location.href = url;
          window.location.reload();
        });
      })
      .catch(function () {
        say('That file could not be read.');
      });
  }

  function copyLink() {
    var text = watch.text !== null ? watch.text : Veldoria.page.recording;
    if (!text) {
      say('There is no game to link to yet.');
      return;
    }
    watch
      .link(text)
      .then(function (url) {
        if (url.length > maxLink) throw new Error('too long');
        return navigator.clipboard.writeText(url);
      })
      .then(
        function () {
          say('A link to watch this game is copied.');
        },
        function () {
          say('The link to this game could not be copied.');
        }
      );
  }

  var params = new URLSearchParams(window.location.hash.slice(1));
  // This page was opened to watch a recording (storage.js reads, never
  // writes, the player's files).
  watch.asked = params.has('replay');
  if (watch.asked) {
    // It has no saved game of its own to replace.
    element('put-save').hidden = true;
    watch.pace = params.get('pace') || 'recorded';
    Veldoria.runtime.beforeMain(function () {
      Veldoria.runtime.hold('veldoria-watch');
      var unpacked;
      try {
        unpacked = unpack(params.get('replay'));
      } catch (e) {
        unpacked = Promise.reject(e);
      }
      // A refused link reloads the page: its game does not start here.
      unpacked.then(
        function (text) {
          if (!text) return refuse('it is empty');
          watch.text = text;
          // The keypad gives way to the watch's own buttons.
          element('watch-pause').hidden = element('watch-step').hidden = false;
          element('keypad-toggle').hidden = true;
          element('toolbar').classList.add('watching');
          say(
            'Watching a recording: Pause (Space) pauses it, Turn (N) plays one turn, F4 shows its chronicle.'
          );
          Veldoria.runtime.letGo('veldoria-watch');
        },
        function (e) {
          refuse(e && e.message ? e.message : cutShort);
        }
      );
    });
  }
  // A link to watch pasted into this page's address: the page opens it.
  window.addEventListener('hashchange', function () {
    if (/^#replay=/.test(window.location.hash)) window.location.reload();
  });

  element('watch-file').addEventListener('change', function (event) {
    if (event.target.files.length) watchFile(event.target.files[0]);
    event.target.value = '';
  });
  element('watch').addEventListener('click', function () {
    element('watch-file').click();
  });
  element('watch-pause').addEventListener('click', togglePause);
  element('watch-step').addEventListener('click', playOneTurn);
  element('copy-link').addEventListener('click', copyLink);
  return watch;
})();
