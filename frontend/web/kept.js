// The game kept as it goes, so a tab closed mid-game resumes at the next
// visit: its recording, grown line by line as the game sends it, and the
// files it began with (saved game, score table, record), in the browser's
// localStorage, whose every write lands whole or not at all.  Only the tab
// that holds the game (tabs.js) keeps it.  A game that ends as a game ends
// keeps nothing.
//
// At a visit that finds a kept game, the game starts as usual under an offer
// to go on with the kept one: Enter, or a click or tap on the offer, reloads
// the page to replay the kept game at once and play on (the game's
// programs/web/main.cpp reads it from /veldoria-kept, laid out here before
// main runs); any other key, or a click or tap elsewhere, withdraws the
// offer and is the new game's, as it would be without the offer.  A tab that took the game over from
// another (Play here) goes on with that tab's game at once.
Veldoria.kept = (function () {
  var runtime = Veldoria.runtime;
  var recordingKey = 'veldoria-kept-recording';
  var filesKey = 'veldoria-kept-files';
  var resumeFlag = 'veldoria-resume'; // this tab's session: go on with the kept game at the load
  var folder = '/veldoria-kept';
  var fileNames = ['VELDORIA.SAV', 'VELDORIA.SCR', 'VELDORIA.CHR'];
  var keyLine = /^(at \d+ |poll \d+ )?key /m;
  var keeping = false; // this tab keeps its game
  var atStart = null; // the files this tab's game began with, until it keeps them
  var box = null;

  function get(key) {
    try {
      return localStorage.getItem(key);
    } catch (e) {
      return null;
    }
  }
  function put(key, value) {
    try {
      localStorage.setItem(key, value);
      return true;
    } catch (e) {
      console.error('veldoria: the game in progress cannot be kept (' + e.name + ')');
      return false;
    }
  }
  function drop(key) {
    try {
      localStorage.removeItem(key);
    } catch (e) {}
  }

  // Bytes as a text of one character a byte, and back.
  function text(bytes) {
    var s = '';
    for (var i = 0; i < bytes.length; i += 8192) {
      s += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
    }
    return s;
  }
  function bytes(s) {
    var b = new Uint8Array(s.length);
    for (var i = 0; i < s.length; i++) b[i] = s.charCodeAt(i) & 255;
    return b;
  }

  // The kept game: {recording, files}, or null when none was kept with a key.
  function found() {
    var recording = get(recordingKey);
    if (!recording || !keyLine.test(recording)) return null;
    var files = {};
    try {
      files = JSON.parse(get(filesKey) || '{}') || {};
    } catch (e) {
      files = {};
    }
    return {recording: recording, files: files};
  }

  // Lay the kept game out where the game reads it before it starts.
  function layOut(game) {
    runtime.files.makeFolder(folder);
    runtime.files.makeFolder(folder + '/VELDORIA.RUN');
    Object.keys(game.files).forEach(function (name) {
      if (fileNames.indexOf(name) >= 0) {
        runtime.files.write(folder + '/VELDORIA.RUN/' + name, bytes(game.files[name]));
      }
    });
    runtime.files.write(
      folder + '/VELDORIA.RUN/recording.txt',
      new TextEncoder().encode(game.recording)
    );
  }

  // Keep this tab's game from now on: the files it began with, then its
  // recording so far.
  function keep(files) {
    drop(recordingKey);
    keeping = put(filesKey, JSON.stringify(files)) && put(recordingKey, Veldoria.page.recording);
  }

  function withdraw() {
    if (box) box.hidden = true;
    stopListening();
    if (atStart) keep(atStart);
    atStart = null;
  }

  function stopListening() {
    document.removeEventListener('keydown', answer, true);
    document.removeEventListener('pointerdown', elsewhere, true);
  }

  // A click or tap outside the offer (the keypad, a city) is the new game's,
  // as a key is.
  function elsewhere(event) {
    if (box && !box.contains(event.target)) withdraw();
  }

  function resume() {
    stopListening();
    atStart = null;
    try {
      sessionStorage.setItem(resumeFlag, '1');
    } catch (e) {}
    location.reload();
  }

  // A key while the offer stands: Enter takes it, any other key withdraws
  // it and goes on to the game.
  function answer(event) {
    if (event.key === 'Enter' && !event.repeat) {
      event.preventDefault();
      event.stopImmediatePropagation();
      resume();
    } else if (!/^(Shift|Control|Alt|Meta)$/.test(event.key)) {
      withdraw();
    }
  }

  function offer() {
    box = document.createElement('div');
    box.id = 'resume-offer';
    box.setAttribute('role', 'alertdialog');
    box.style.cssText =
      'position:fixed;bottom:56px;left:8px;right:8px;margin:0 auto;z-index:9;max-width:28em;' +
      'background:#000;color:#fff;border:1px solid #aaa;padding:10px 14px;font-size:16px;' +
      'text-align:center;cursor:pointer';
    var line = document.createElement('p');
    line.style.margin = '0 0 8px';
    line.textContent =
      'The last game was closed before its end. Enter, or a click here, goes on with it; ' +
      'any other key starts as usual.';
    var button = document.createElement('button');
    button.type = 'button';
    button.textContent = 'Go on with it';
    button.style.minHeight = '44px';
    box.appendChild(line);
    box.appendChild(button);
    box.addEventListener('click', function (event) {
      event.stopPropagation();
      resume();
    });
    document.body.appendChild(box);
    document.addEventListener('keydown', answer, true);
    document.addEventListener('pointerdown', elsewhere, true);
  }

  return {
    // The tab holds the game and has read its files; main has not run yet.
    // read(name): a file of the game's directory as bytes, or null.
    begin: function (read) {
      var files = {};
      fileNames.forEach(function (name) {
        var b = read(name);
        if (b) files[name] = text(b);
      });
      var again = false;
      try {
        again = sessionStorage.getItem(resumeFlag) !== null;
        sessionStorage.removeItem(resumeFlag);
      } catch (e) {}
      var game = found();
      if (game && (again || Veldoria.tabs.tookOver())) {
        layOut(game);
        keeping = true; // the resumed game's recording starts with the kept one
        return;
      }
      if (game) {
        atStart = files;
        offer();
      } else {
        keep(files);
      }
    },
    // The recording grew (the whole of it).
    recorded: function (recording) {
      if (keeping) keeping = put(recordingKey, recording);
    },
    // The game ended as a game ends: nothing is kept.
    ended: function () {
      if (!keeping) return;
      keeping = false;
      drop(recordingKey);
      drop(filesKey);
    },
    offered: function () {
      return !!box && !box.hidden;
    },
  };
})();
