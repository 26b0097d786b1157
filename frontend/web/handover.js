// A game played from different devices, a turn at a time: the page's side.
// The game packs, reads, checks, replays and keeps every hand-over
// (session/hand_over.h); this script only carries its text and shows the
// boxes around it.
//
// - A page opened at index.html#game=DATA opens the game sent in the link:
//   the link's text is laid out at /veldoria-sent before main runs, as
//   kept.js lays out a kept game, and the game replays it at once and plays
//   on in the game's own folder.  A hand-over the game refuses reloads the
//   page without it, to the player's own game (its kept game still kept),
//   and says why once it has; a changed earlier turn is said over the
//   picture as the game goes on.
// - At the next person's hand-over screen the game hands over the link: a
//   box offers Copy link (the clipboard, or a field to copy it from by
//   hand), Share (the browser's share sheet, where there is one) and Play
//   here (the next person plays at this device: the screen's key).  Any
//   key or tap the game takes withdraws the box, as the screen goes on.
// - Files > Open a game sent to you reads a file (the window's `#game=`
//   file, a plain script) or pasted text, and opens its link.
Veldoria.handOver = (function () {
  var element = Veldoria.element,
    say = Veldoria.message,
    runtime = Veldoria.runtime;
  var folder = '/veldoria-sent';
  var sentName = folder + '/sent.txt';
  // A game opened from a file whose link is too long for an address comes
  // through this tab's session instead.
  var sentKey = 'veldoria-sent';
  var refusedKey = 'veldoria-sent-refused';
  // The longest address the page makes (the watch's links' limit).
  var maxLink = 2 * 1024 * 1024;
  // The most a hand-over may hold, as the game takes it.
  var maxSent = 4 * 1024 * 1024;
  var handOver = {asked: false, link: '', faction: 0};
  var tooLarge = 'This game cannot be opened: it is larger than 4 MiB.';

  // What this visit was sent: the address's #game= link, or a game opened
  // from a file before the reload.
  var sent = null;
  try {
    sent = sessionStorage.getItem(sentKey);
    sessionStorage.removeItem(sentKey);
  } catch (e) {}
  if (!sent && /^#game=/.test(window.location.hash)) sent = window.location.hash;
  handOver.asked = !!sent;
  if (handOver.asked) {
    // Its game is no saved game of the player's to replace.
    element('put-save').hidden = true;
    runtime.beforeMain(function () {
      runtime.files.makeFolder(folder);
      runtime.files.write(sentName, new TextEncoder().encode(sent));
    });
  }

  try {
    var refused = sessionStorage.getItem(refusedKey);
    sessionStorage.removeItem(refusedKey);
    if (refused) say(refused, {lasting: true});
  } catch (e) {}

  // The page's address for a hand-over's link: this page, without its
  // options (the link names who plays) and with the link's part.
  function address(part) {
    var url = new URL(window.location.href);
    url.search = '';
    url.hash = '';
    return url.href + part;
  }

  // The game refused what this page was sent (library.js): the page goes
  // back to the player's own game and says why.
  handOver.refused = function (why) {
    try {
      sessionStorage.setItem(refusedKey, why + ' Nothing of yours has changed.');
    } catch (e) {}
    history.replaceState(null, '', window.location.pathname + window.location.search);
    window.location.reload();
  };

  // The game opened what this page was sent, and plays on (library.js);
  // warning: an earlier turn changed, or ''.
  handOver.opened = function (warning) {
    if (warning) say(warning, {lasting: true});
    else say('The game sent to you goes on here.');
  };

  // The box at a hand-over screen, built once.
  var box = null,
    field = null,
    shareButton = null,
    line = null;
  function button(id, label, action) {
    var b = document.createElement('button');
    b.type = 'button';
    b.id = id;
    b.textContent = label;
    b.addEventListener('click', function (event) {
      event.stopPropagation();
      action();
    });
    return b;
  }
  function build() {
    box = document.createElement('div');
    box.id = 'hand-over';
    box.setAttribute('role', 'dialog');
    box.setAttribute('aria-labelledby', 'hand-over-line');
    line = document.createElement('p');
    line.id = 'hand-over-line';
    var buttons = document.createElement('div');
    buttons.className = 'hand-over-buttons';
    buttons.appendChild(button('hand-over-copy', 'Copy link', copy));
    shareButton = button('hand-over-share', 'Share', share);
    buttons.appendChild(shareButton);
    buttons.appendChild(button('hand-over-here', 'Play here', playHere));
    var by = document.createElement('label');
    by.id = 'hand-over-by-hand';
    by.hidden = true;
    by.appendChild(document.createTextNode('Copy this link by hand: '));
    field = document.createElement('input');
    field.type = 'text';
    field.readOnly = true;
    field.id = 'hand-over-link';
    field.addEventListener('focus', function () {
      field.select();
    });
    by.appendChild(field);
    box.appendChild(line);
    box.appendChild(buttons);
    box.appendChild(by);
    // A tap on the box is the box's, never the game's.
    box.addEventListener('pointerdown', function (event) {
      event.stopPropagation();
    });
    element('stage').appendChild(box);
  }

  function nameOf(faction) {
    var f = Veldoria.tables.factions[faction - 1];
    return f ? f.name : 'next';
  }

  function showByHand() {
    element('hand-over-by-hand').hidden = false;
    field.focus();
    field.select();
  }

  function copy() {
    var url = address(handOver.link);
    field.value = url;
    if (url.length > maxLink) {
      say('This game is too long for a link: send it as a file from the window instead.');
      return;
    }
    var writing =
      navigator.clipboard && navigator.clipboard.writeText
        ? navigator.clipboard.writeText(url)
        : Promise.reject(new Error('no clipboard'));
    writing.then(
      function () {
        say('The link is copied: send it to the ' + nameOf(handOver.faction) + "' player.");
      },
      function () {
        say('The link could not be copied: copy it from the field by hand.');
        showByHand();
      }
    );
  }

  function share() {
    var url = address(handOver.link);
    field.value = url;
    navigator
      .share({
        title: 'Veldoria',
        text: 'The Veldoria game we play: the ' + nameOf(handOver.faction) + "' turn.",
        url: url,
      })
      .catch(function (e) {
        // The player closing the share sheet is no failure.
        if (e && e.name === 'AbortError') return;
        say('The link could not be shared: copy it instead.');
        showByHand();
      });
  }

  function close() {
    if (!box || box.hidden) return;
    var focused = box.contains(document.activeElement);
    box.hidden = true;
    if (focused) document.activeElement.blur();
  }

  // The next person plays at this device: the hand-over screen's key.
  function playHere() {
    close();
    Veldoria.page.press(13, 28);
  }

  // The game stands at the hand-over screen of faction, with the link's
  // part (#game=DATA) that sends it on; faction 0: it has left it.
  handOver.due = function (link, faction) {
    handOver.link = link;
    handOver.faction = faction;
    if (!faction) {
      close();
      return;
    }
    if (!box) build();
    line.textContent =
      'The ' +
      nameOf(faction) +
      ' play next. Send them the game as a link, or play here: any key goes on at this device.';
    shareButton.hidden = typeof navigator.share !== 'function';
    field.value = address(link);
    element('hand-over-by-hand').hidden = true;
    box.hidden = false;
    element('hand-over-copy').focus();
  };

  handOver.shown = function () {
    return !!box && !box.hidden;
  };

  // What the game makes of text sent: the link's part to open, or why it is
  // refused (ReadHandOver).
  function linkOf(text) {
    var bytes = new TextEncoder().encode(text);
    var result = runtime.withBytes(bytes, function (at) {
      return runtime.withSpace(512, function (why) {
        var length = Module._veldoria_web_hand_over_link(at, bytes.length, 0, 0, why, 512);
        if (length < 0) return {why: runtime.text(why)};
        return runtime.withSpace(length + 1, function (out) {
          Module._veldoria_web_hand_over_link(at, bytes.length, out, length + 1, why, 512);
          return {link: runtime.text(out, length)};
        });
      });
    });
    return result;
  }

  // Files > Open a game sent to you.
  var dialog = element('sent');
  var pasted = element('sent-text');
  var why = element('sent-why');
  function openSent(text) {
    if (!Module.calledRun) {
      why.textContent = 'The game has not started yet; try again in a moment.';
      return;
    }
    if (!text.trim()) {
      why.textContent = 'Paste the link or the game, or choose its file.';
      return;
    }
    if (text.length > maxSent * 2) {
      why.textContent = tooLarge;
      return;
    }
    var read = linkOf(text);
    if (read.why) {
      why.textContent = read.why;
      return;
    }
    dialog.close();
    var url = address(read.link);
    if (url.length > maxLink) {
      try {
        sessionStorage.setItem(sentKey, read.link);
      } catch (e) {
        say('This game is too long to open here.');
        return;
      }
      url = address('');
    }
    go(url);
  }

  // Open the page at url: a new page at once when only its hash changes.
  function go(url) {
    var now = new URL(window.location.href),
      then = new URL(url);
    now.hash = then.hash = '';
    if (now.href !== then.href) {
      window.location.assign(url);
      return;
    }
    history.replaceState(null, '', url);
    window.location.reload();
  }
  element('open-sent').addEventListener('click', function () {
    pasted.value = '';
    why.textContent = '';
    dialog.showModal();
    pasted.focus();
  });
  element('sent-open').addEventListener('click', function () {
    openSent(pasted.value);
  });
  element('sent-choose').addEventListener('click', function () {
    element('sent-file').click();
  });
  element('sent-file').addEventListener('change', function (event) {
    var file = event.target.files[0];
    event.target.value = '';
    if (!file) return;
    if (file.size > maxSent * 2) {
      why.textContent = tooLarge;
      return;
    }
    file.text().then(openSent, function () {
      why.textContent = 'That file could not be read.';
    });
  });
  element('sent-cancel').addEventListener('click', function () {
    dialog.close();
  });
  // A link pasted into this page's address: the page opens it.
  window.addEventListener('hashchange', function () {
    if (/^#game=/.test(window.location.hash)) window.location.reload();
  });
  return handOver;
})();
