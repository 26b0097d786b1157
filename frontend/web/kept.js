// The game kept as it goes, so a tab closed mid-game resumes at the next
// visit: its recording (which carries the files the game began with), grown
// line by line as the game sends it, in the browser's localStorage, whose
// every write lands whole or not at all.  Only the tab
// that holds the game (tabs.js) keeps it.  A game that ends as a game ends
// keeps nothing.
//
// At a visit that finds a kept game, the game starts as usual under an offer
// to go on with the kept one: Enter, or a click or tap on the offer, reloads
// the page to replay the kept game at once and play on (the game's
// programs/web/main.cpp reads it from /veldoria-kept, laid out here before
// main runs); any other key, or a click or tap elsewhere, withdraws the
// offer and is the new game's, as it would be without the offer.  A tab that took the game over from
// another (Play here) goes on with that tab's game at once.  A page opened
// with a game sent to it (handover.js) plays that game, not the player's:
// it neither offers nor keeps, so the player's kept game stays kept.
Veldoria.kept = (function () {
  var runtime = Veldoria.runtime;
  var recordingKey = 'veldoria-kept-recording';
  var resumeFlag = 'veldoria-resume'; // this tab's session: go on with the kept game at the load
  var folder = '/veldoria-kept';
  var keyLine = /^(at \d+ |poll \d+ )?key /m;
  var keeping = false; // this tab keeps its game
  var pending = false; // this tab's game is kept once the offer is answered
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

  // The kept recording, or null when none was kept with a key.
  function found() {
    var recording = get(recordingKey);
    return recording && keyLine.test(recording) ? recording : null;
  }

  // Lay the kept recording out where the game reads it before it starts.
  function layOut(recording) {
    runtime.files.makeFolder(folder);
    runtime.files.makeFolder(folder + '/VELDORIA.RUN');
    runtime.files.write(
      folder + '/VELDORIA.RUN/recording.txt',
      new TextEncoder().encode(recording)
    );
  }

  // Keep this tab's game from now on: its recording so far, in place of
  // the one kept.
  function keep() {
    keeping = put(recordingKey, Veldoria.page.recording);
  }

  function withdraw() {
    if (box) box.hidden = true;
    stopListening();
    if (pending) keep();
    pending = false;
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
    pending = false;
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
    var line = document.createElement('p');
    line.textContent = Veldoria.tables.texts.resumeOffer;
    var button = document.createElement('button');
    button.type = 'button';
    button.textContent = 'Go on with it';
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
    begin: function () {
      if (Veldoria.handOver.asked) return;
      var again = false;
      try {
        again = sessionStorage.getItem(resumeFlag) !== null;
        sessionStorage.removeItem(resumeFlag);
      } catch (e) {}
      var recording = found();
      if (recording && (again || Veldoria.tabs.tookOver())) {
        layOut(recording);
        keeping = true; // the resumed game's recording starts with the kept one
      } else if (recording) {
        pending = true;
        offer();
      } else {
        keep();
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
    },
    offered: function () {
      return !!box && !box.hidden;
    },
  };
})();
