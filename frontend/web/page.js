// The page around the game: the picture at its true 4:3 shape, scaled as the
// settings say, with the neighbours of the city under the pointer outlined
// over it; the keyboard; the waits the game yields to the browser in; and
// what the game tells the page (what it waits for, the city line, the
// settings).  It builds Veldoria.page, which library.js hands the game's
// calls to; controls.js adds the buttons, the keypad and the pointer.
Veldoria.element = function (id) {
  return document.getElementById(id);
};

if (typeof WebAssembly !== 'object') {
  Veldoria.message(
    'This browser cannot run WebAssembly, which the game needs. ' +
      'Please open the page in a current browser.',
    {lasting: true}
  );
}

Veldoria.page = (function () {
  var element = Veldoria.element;
  var screen = element('screen'); // the game's pixels, at its size
  var screenContext = screen.getContext('2d');
  var view = element('view'); // what the player sees
  var viewContext = view.getContext('2d');
  var prescaled = document.createElement('canvas');
  var prescaledContext = prescaled.getContext('2d');
  var image = null; // the game's last frame
  var startSeconds = (function () {
    var d = new Date();
    return d.getHours() * 3600 + d.getMinutes() * 60 + d.getSeconds() + d.getMilliseconds() / 1000;
  })();
  var startMs = performance.now();
  var wake = null;
  var frozen = false;
  var channel = new MessageChannel();
  var page = {
    recording: '',
    frames: 0,
    draws: 0,
    firstFrameMs: null,
    finished: null,
    waitingForKey: false,
  };
  page.message = Veldoria.message; // message.js: a notice over the picture

  var overlay = document.createElement('canvas'); // the neighbours' outline
  var overlayShown = false;
  // The game's screen, in its pixels: the size of the frames it hands over.
  page.screen = {w: screen.width, h: screen.height};
  // Where the picture and the keypad are on the view, in its pixels, as the
  // game's layout places them (the same as the desktop window's).
  page.place = {x: 0, y: 0, w: 0, h: 0, mode: 0, pad: null};
  page.setup = null; // this run's settings, from the game
  page.wait = {kind: 0, lit: ''};
  page.onLayout = null; // controls.js: the keypad follows the layout
  page.onWaiting = null; // controls.js: the keypad's lit keys follow the game
  page.drawOver = null; // gamepad.js: its pointer, over the picture shown
  var usedEarly = false; // used without the keyboard before the game ran

  // The player used the picture without the keyboard (a touch, a click, a
  // gamepad): in the auto mode the keypad shows from now on (the game then
  // lays the view out again).  The game is told once.
  var usedTold = false;
  page.used = function () {
    if (usedTold) return;
    var known = Module.calledRun ? Module._veldoria_web_used() : -1;
    usedEarly = known < 0;
    usedTold = !usedEarly;
  };

  // Every key of the keypad is at least a fingertip wide and high (44 CSS
  // pixels), a CSS pixel apart; so is the chronicle's slider.
  var fingerPx = 44,
    keyGapPx = 1;
  page.fingerPx = fingerPx;

  // The offsets of the arrays the game hands over (shared_layouts.h), read
  // from the game once.
  var layouts = null;
  page.layouts = function () {
    if (!layouts) layouts = JSON.parse(Veldoria.runtime.text(Module._veldoria_web_layouts()));
    return layouts;
  };

  // The view the game last laid out ([w, h, ratio]), and whether a layout
  // it sends comes while the page is drawing (which then draws it).
  var placedFor = null,
    placing = false,
    ratioNow = 1;
  // Where the game lays out the picture and the keypad in the view, as it
  // says whenever that changes: the keypad's keys' boxes in view pixels
  // within it.
  page.layout = function (at) {
    var L = page.layouts().view;
    var v = Module.HEAP32.subarray(at >> 2, (at >> 2) + L.size);
    var pad = null;
    if (v[L.padW] > 0) {
      pad = {
        x: v[L.padX],
        y: v[L.padY],
        w: v[L.padW],
        h: v[L.padH],
        tall: v[L.padTall] === 1,
        boxes: [],
      };
      for (var i = 0; i < L.keyCount; i++) {
        var k = L.keys + L.keyStride * i;
        pad.boxes.push([v[k], v[k + 1], v[k + 2], v[k + 3]]);
      }
    }
    page.place = {
      x: v[L.pictureX],
      y: v[L.pictureY],
      w: v[L.pictureW],
      h: v[L.pictureH],
      mode: v[L.mode],
      pad: pad,
    };
    if (page.onLayout) page.onLayout(page.place, ratioNow);
    if (!placing) draw();
  };
  // The gamepad's pointer, as the game says whenever it changes: null while
  // it never showed, else {x, y, bars, key} (the cross's eight bars, black
  // ones first; the keypad key it is on, -1 for none).
  page.gamepadPointer = null;
  page.pointer = function (at) {
    var L = page.layouts().pointer;
    var v = Module.HEAPF64.subarray(at >> 3, (at >> 3) + L.size);
    var p = null;
    if (v[L.shown] !== 0) {
      var bars = [];
      for (var i = 0; i < L.barCount; i++) {
        var b = L.bars + L.barStride * i;
        bars.push([v[b], v[b + 1], v[b + 2], v[b + 3]]);
      }
      p = {x: v[L.x], y: v[L.y], bars: bars, key: v[L.key]};
    }
    page.gamepadPointer = p;
    if (!placing) draw();
  };

  // The game lays the view out again when its size changed (nothing before
  // the game runs: there is no picture yet; at each draw while it plays no
  // game of its own, as when it shows a recording).
  function placeFor(w, h, ratio) {
    ratioNow = ratio;
    if (!Module.calledRun) return;
    if (usedEarly) page.used();
    if (placedFor && placedFor[0] === w && placedFor[1] === h && placedFor[2] === ratio) return;
    placing = true;
    try {
      // Laid out by the game's pointer: kept until the view changes.
      if (
        Module._veldoria_web_place(
          w,
          h,
          Math.ceil(fingerPx * ratio),
          Math.max(1, Math.round(keyGapPx * ratio))
        ) === 1
      ) {
        placedFor = [w, h, ratio];
      }
    } finally {
      placing = false;
    }
  }

  // The picture in its rectangle: sharp (whole-number nearest-neighbour
  // steps to a picture just larger, then one smooth step down), or one
  // nearest-neighbour step (the integer and nearest modes).
  function draw() {
    fitScreenText();
    var box = element('stage');
    var ratio = window.devicePixelRatio || 1;
    var w = Math.max(1, Math.round(box.clientWidth * ratio));
    var h = Math.max(1, Math.round(box.clientHeight * ratio));
    if (view.width !== w || view.height !== h) {
      view.width = w;
      view.height = h;
    }
    placeFor(w, h, ratio);
    var p = page.place;
    page.draws++;
    viewContext.fillStyle = '#000';
    viewContext.fillRect(0, 0, w, h);
    if (p.mode === 0) {
      var sw = page.screen.w,
        sh = page.screen.h;
      var sx = Math.max(1, Math.ceil(p.w / sw)),
        sy = Math.max(1, Math.ceil(p.h / sh));
      if (prescaled.width !== sw * sx || prescaled.height !== sh * sy) {
        prescaled.width = sw * sx;
        prescaled.height = sh * sy;
      }
      prescaledContext.imageSmoothingEnabled = false;
      prescaledContext.drawImage(screen, 0, 0, prescaled.width, prescaled.height);
      viewContext.imageSmoothingEnabled = true;
      viewContext.imageSmoothingQuality = 'high';
      viewContext.drawImage(prescaled, p.x, p.y, p.w, p.h);
    } else {
      viewContext.imageSmoothingEnabled = false;
      viewContext.drawImage(screen, p.x, p.y, p.w, p.h);
    }
    if (overlayShown) {
      viewContext.imageSmoothingEnabled = false;
      viewContext.drawImage(overlay, p.x, p.y, p.w, p.h);
    }
    if (page.drawOver) page.drawOver(viewContext, page.gamepadPointer);
  }
  page.draw = draw;

  // Real time of day, for the game: it holds its own clock (the chronicle
  // open, a watched game paused) and leaves the time held out.
  page.realSeconds = function () {
    return startSeconds + (performance.now() - startMs) / 1000;
  };
  // The game's time of day, as the game keeps it.
  page.secondsOfDay = function () {
    return Module.calledRun ? Module._veldoria_web_game_seconds() : page.realSeconds();
  };
  // Hold the game for a reason ('chronicle': the chronicle is open; any
  // other: the page's own) or let go of it: its sleep does not end, its
  // clock stands still, until every reason has let it go.  The game keeps
  // the hold; letting go wakes it.
  page.hold = function (on, why) {
    if (!Module.calledRun) return;
    Module._veldoria_web_hold(on ? 1 : 0, why === 'chronicle' ? 0 : 1);
    if (!on) page.wakeGame();
  };
  page.held = function () {
    return Module.calledRun && Module._veldoria_web_held() === 1;
  };
  // The canvases follow the size of the game's screen.
  function fitScreen(w, h) {
    if (screen.width === w && screen.height === h && image) return;
    screen.width = overlay.width = w;
    screen.height = overlay.height = h;
    page.screen = {w: w, h: h};
    image = screenContext.createImageData(w, h);
  }
  // A frame of the game: w x h RGBA pixels.
  page.present = function (rgba, w, h) {
    fitScreen(w, h);
    image.data.set(rgba);
    screenContext.putImageData(image, 0, 0);
    if (page.frames++ === 0) {
      page.firstFrameMs = performance.now();
      Veldoria.offline.start();
    }
    draw();
  };
  // The game sleeps for ms, or until a key comes.  A sleep of 0 only lets
  // the browser run (a message, not a timer, so it is not slowed down).  A
  // wait for a key has no time limit (ms < 0): only a key, or the page waking
  // the game for a changed setting, ends it, so a waiting page runs no timer.
  page.sleep = function (ms, forKey, wakeUp) {
    if (frozen) return;
    var done = false,
      timer = null;
    page.waitingForKey = forKey;
    function finish() {
      if (done || frozen) return;
      done = true;
      page.waitingForKey = false;
      if (timer !== null) clearTimeout(timer);
      wake = null;
      wakeUp();
    }
    wake = finish;
    if (forKey) Veldoria.storage.settle();
    if (ms === 0) {
      channel.port1.onmessage = finish;
      channel.port2.postMessage(0);
    } else if (ms > 0) {
      timer = setTimeout(finish, ms);
    }
  };
  // Another tab took the game: here it stands still for good, and takes no
  // more keys.
  page.freeze = function () {
    frozen = true;
    wake = null;
    page.waitingForKey = false;
  };
  page.ended = function (status) {
    page.finished = status;
    if (status === 0) Veldoria.kept.ended();
    Veldoria.storage.flush();
    Veldoria.message(
      status === 0
        ? 'The game has ended. Reload the page to play again.'
        : 'The game stopped with an error. Reload the page to play again.',
      {lasting: true}
    );
  };
  // A key for the game, from the keyboard, the keypad or a click.
  page.press = function (ch, scan) {
    Veldoria.audio.start();
    Veldoria.message.actionTaken();
    Veldoria.keys.push(ch, scan);
    if (wake) wake();
  };
  // The game took count keys for a click, a tap or a gamepad's button
  // (into its keyboard buffer): it wakes for them.
  page.given = function (count) {
    if (count <= 0) return;
    Veldoria.audio.start();
    Veldoria.message.actionTaken();
    if (wake) wake();
  };
  // Wake the game without a key, so that it keeps a changed setting.
  page.wakeGame = function () {
    if (wake) wake();
  };
  // What the game waits for: kind 0 nothing, 1 any key, 2 some keys, 3 a
  // city; lit: '1' or '0' for each key of the keypad.
  page.waiting = function (kind, lit) {
    page.wait = {kind: kind, lit: lit};
    if (page.onWaiting) page.onWaiting(page.wait);
  };
  // The line about the city under the pointer, and its neighbours' outline
  // (w x h RGBA pixels, the screen's size, or null).
  page.cityLine = function (text, rgba, w, h) {
    var line = element('city-line');
    if (line) line.textContent = text || '\u00a0';
    overlayShown = rgba !== null;
    if (overlayShown) {
      fitScreen(w, h);
      var outline = overlay.getContext('2d');
      var data = outline.createImageData(w, h);
      data.data.set(rgba);
      outline.putImageData(data, 0, 0);
    }
    draw();
  };
  // What the game's screen says now (its prompt, its dialog's rows, the
  // text screen), one line a row, as the game read it from its glyphs: the
  // live text under the picture.
  // Each row is a block of its own, side by side as the width allows; the
  // box keeps the height of the message area's five rows at its width, so
  // the picture does not move as the words change.
  page.screenText = function (text) {
    var box = element('screen-text');
    if (!box) return;
    box.textContent = '';
    text.split('\n').forEach(function (row) {
      if (!row) return;
      var line = document.createElement('span');
      line.textContent = row;
      box.appendChild(line);
      box.appendChild(document.createTextNode(' '));
    });
    fitScreenText();
  };
  var screenTextWidth = -1;
  function fitScreenText() {
    var box = element('screen-text');
    if (!box || box.clientWidth === screenTextWidth) return;
    screenTextWidth = box.clientWidth;
    // The message area's five rows of 19 and the blanks between them, in
    // as many lines as the width needs, up to the number the layout gives.
    var probe = document.createElement('span');
    probe.textContent = '0123456789';
    box.appendChild(probe);
    var letter = probe.getBoundingClientRect().width / 10;
    probe.remove();
    var most = parseInt(getComputedStyle(box).getPropertyValue('--text-lines'), 10) || 3;
    var lines = letter > 0 ? Math.ceil((5 * 21 * letter) / Math.max(1, box.clientWidth)) : 1;
    box.style.minHeight = Math.min(most, lines) * 1.25 + 'em';
  }
  page.onSettings = null; // controls.js: the buttons follow the settings
  page.settings = function (setup) {
    page.setup = setup;
    Veldoria.audio.setVolume(setup.volume);
    Veldoria.audio.setMuted(setup.mute);
    Veldoria.gamepad.listen(setup.gamepad);
    if (page.onSettings) page.onSettings(setup);
  };
  // Change one setting; false when the game refuses it.
  page.change = function (key, value) {
    if (!page.setup) return false;
    // Called directly: ccall would wrap the answer in a promise while the
    // game sleeps.
    var ok = Veldoria.runtime.withTexts([String(key), String(value)], function (k, v) {
      return Module._veldoria_web_change(k, v) === 1;
    });
    if (ok) page.wakeGame();
    return ok;
  };
  // The options of the page's address (?palette=accessible&scale=nearest)
  // as lines of the settings file: they hold for this visit only.
  page.options = function () {
    var lines = '';
    new URLSearchParams(window.location.search).forEach(function (value, key) {
      lines += key.replace(/[\r\n=]/g, '') + ' = ' + value.replace(/[\r\n]/g, '') + '\n';
    });
    return lines;
  };

  // The picture follows its box: the window, full screen, a message shown.
  if (window.ResizeObserver) new ResizeObserver(draw).observe(element('stage'));
  window.addEventListener('resize', draw);
  document.addEventListener('fullscreenchange', draw);
  return page;
})();

Veldoria.toggleFullscreen = function () {
  if (document.fullscreenElement) {
    document.exitFullscreen();
  } else if (document.documentElement.requestFullscreen) {
    document.documentElement.requestFullscreen().catch(function () {});
  }
};

// Whether the control with the focus takes this key, so the game must not
// get it: a field (a list of colours, the volume) takes every key; a button,
// a menu or a menu's button takes Enter and Space, which work it; an open
// menu takes Esc, which closes it.  Every other key is the game's.
Veldoria.controlTakes = function (event) {
  var target = event.target;
  if (!target || !target.closest) return false;
  // A dialog over the page (New game with friends) takes every key.
  if (target.closest('dialog[open]')) return true;
  var menu = event.key === 'Escape' ? target.closest('details[open]') : null;
  if (menu) {
    event.preventDefault();
    menu.open = false;
    menu.querySelector('summary').focus();
    return true;
  }
  if (/^(INPUT|SELECT|TEXTAREA)$/.test(target.tagName)) return true;
  return (
    (event.key === 'Enter' || event.key === ' ') && !!target.closest('button, summary, a[href]')
  );
};

document.addEventListener('keydown', function (event) {
  if (event.code === 'F11' && !event.ctrlKey && !event.altKey && !event.metaKey) {
    event.preventDefault();
    if (!event.repeat) Veldoria.toggleFullscreen();
    return;
  }
  if (Veldoria.controlTakes(event)) return;
  var key = Veldoria.keys.fromEvent(event);
  // The chronicle, while open, takes every key; none reaches the game.
  if (Veldoria.chronicle && Veldoria.chronicle.isOpen()) {
    event.preventDefault();
    // F4 closes it and F12 saves its chart, though the browser has them.
    if (!key && (event.code === 'F4' || event.code === 'F12'))
      key = Veldoria.keys.ofCode(event.code);
    if (key) Veldoria.chronicle.key(key);
    return;
  }
  if (event.code === 'F4') {
    event.preventDefault();
    if (Veldoria.chronicle) Veldoria.chronicle.open();
    return;
  }
  if (Veldoria.watch && Veldoria.watch.key(event)) {
    event.preventDefault();
    return;
  }
  if (!key) {
    Veldoria.audio.start();
    return;
  }
  event.preventDefault();
  Veldoria.page.press(key[0], key[1]);
});
// Some browsers (iOS Safari) let sound start only at the end of a touch or
// at a click, others already when it begins: every one of them starts it.
['pointerdown', 'touchend', 'click'].forEach(function (type) {
  document.addEventListener(type, function () {
    Veldoria.audio.start();
  });
});
