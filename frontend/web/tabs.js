// One game per browser.  The tab that holds the Web Lock "veldoria-game"
// plays and writes the game's storage; any other tab says that Veldoria is
// open in another tab and offers to play here, which asks the holder, over
// a BroadcastChannel, to hand the game over.  The holder finishes the write
// under way, stops its game and lets go of the lock, and only then does the
// new tab read the files and start.
//
// A lock rather than messages alone: the browser gives a lock back by
// itself when its tab closes, crashes or leaves the page, so no tab ever
// waits for one that is gone, and two tabs opened at once cannot both
// believe they hold the game.  A browser without Web Locks plays in every
// tab, as before.
Veldoria.tabs = (function () {
  var lockName = 'veldoria-game';
  var takeFlag = 'veldoria-take'; // this tab's session: take the game at the next load
  var channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel('veldoria') : null;
  var letGo = null; // ends this tab's hold of the lock
  var onHandOver = null;
  var box = null;

  // The notice over the page, with one button (none when label is null).
  function show(text, label, action) {
    if (!box) {
      box = document.createElement('div');
      box.id = 'other-tab';
      box.setAttribute('role', 'alertdialog');
      document.body.appendChild(box);
    }
    box.textContent = '';
    var line = document.createElement('p');
    line.textContent = text;
    box.appendChild(line);
    if (label) {
      var button = document.createElement('button');
      button.type = 'button';
      button.textContent = label;
      button.addEventListener('click', action);
      box.appendChild(button);
      button.focus();
    }
    box.hidden = false;
  }

  function keep(held) {
    return new Promise(function (release) {
      letGo = release;
      if (box) box.hidden = true;
      held();
    });
  }

  var took = false; // this tab took the game over from another

  // Wait for the lock, asking the holder to hand it over.
  function take(held) {
    took = true;
    show('Waiting for the other tab to hand over the game\u2026', null);
    navigator.locks.request(lockName, function () {
      return keep(held);
    });
    if (channel) channel.postMessage('hand over');
  }

  // Hold the game: held() once this tab has it (at once when no other tab
  // does); handOver(done) when another tab takes it, done() once this tab
  // has stopped writing.
  function hold(held, handOver) {
    onHandOver = handOver;
    if (!navigator.locks) {
      held();
      return;
    }
    var again = false;
    try {
      again = sessionStorage.getItem(takeFlag) !== null;
      sessionStorage.removeItem(takeFlag);
    } catch (e) {}
    navigator.locks.request(lockName, {ifAvailable: true}, function (lock) {
      if (lock) return keep(held);
      if (again) take(held);
      else
        show('Veldoria is open in another tab.', 'Play here', function () {
          take(held);
        });
      return null;
    });
  }

  if (channel) {
    channel.onmessage = function (event) {
      if (event.data !== 'hand over' || !letGo) return;
      var release = letGo;
      letGo = null;
      Veldoria.page.freeze();
      onHandOver(release);
      // The files have moved on in the other tab: playing here again starts
      // this page afresh.
      show('Veldoria is now played in another tab.', 'Play here', function () {
        try {
          sessionStorage.setItem(takeFlag, '1');
        } catch (e) {}
        location.reload();
      });
    };
  }

  return {
    hold: hold,
    holds: function () {
      return letGo !== null || !navigator.locks;
    },
    // This tab took the game over from another (Play here): it goes on with
    // that tab's game (kept.js).
    tookOver: function () {
      return took;
    },
  };
})();
