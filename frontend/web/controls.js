// The page's buttons and settings, the on-screen keypad and the pointer.
// They keep no names outside: the page's other parts reach them through the
// hooks they set on Veldoria.page and Veldoria.gamepad.
(function () {
  var page = Veldoria.page,
    element = Veldoria.element,
    say = Veldoria.message;
  var saveFile = 'VELDORIA.SAV',
    scoresFile = 'VELDORIA.SCR';
  // Largest file the upload takes: a saved game is about 400 bytes.
  var maxUpload = 65536;

  // A file of the game's for download, under its own name; what: the
  // player's word for it.
  function download(name, what, bytes) {
    if (!bytes || !bytes.length) {
      say('There is no ' + what + ' yet.');
      return;
    }
    var link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([bytes], {type: 'application/octet-stream'}));
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () {
      URL.revokeObjectURL(link.href);
    }, 10000);
  }

  // An uploaded saved game goes through the game's own checks before it
  // replaces the stored one; a damaged file is refused and the stored game
  // stays as it was.
  function upload(file) {
    file.arrayBuffer().then(function (buffer) {
      var bytes = new Uint8Array(buffer);
      var ok = false;
      if (bytes.length > 0 && bytes.length <= maxUpload) {
        ok = Veldoria.runtime.withBytes(bytes, function (at) {
          return Module._veldoria_web_check_save(at, bytes.length) === 1;
        });
      }
      if (!ok) {
        say(
          'That file is not a saved game of Veldoria. ' +
            'It was not loaded, and your saved game is unchanged.'
        );
        return;
      }
      Veldoria.storage.replace(saveFile, bytes, function (err) {
        // A write the browser refused the storage has reported already.
        if (!err) say('Saved game uploaded. Choose "Load" in the game to play it.');
        else if (!err.reported)
          say('The saved game could not be stored: your saved game is unchanged.');
      });
    });
  }

  // The keypad: the desktop's, key for key and place for place (beside the
  // picture when there is room, else below it), built from the game's own
  // table; the keys the prompt takes are lit.
  var keypad = (function () {
    var pad = element('keypad');
    var buttons = [];
    var table = null;

    // The game's keypad table (veldoria_web_keypad): its keys, in order.
    function readKeypad() {
      var L = page.layouts().keypad,
        at = Module._veldoria_web_keypad() >> 2;
      var v = Module.HEAP32,
        keys = [];
      for (var i = 0; i < v[at + L.count]; i++) {
        var k = at + L.keys + L.keyStride * i;
        keys.push({
          ch: v[k + L.character],
          scan: v[k + L.scan],
          cap: Veldoria.runtime.text(v[k + L.cap], v[k + L.capLength]),
        });
      }
      return {keys: keys};
    }

    function build() {
      if (table || !page.setup) return;
      table = readKeypad();
      table.keys.forEach(function (key) {
        var button = document.createElement('button');
        button.type = 'button';
        button.textContent = key.cap;
        button.dataset.key = key.cap;
        // The keyboard has its own keys: the keypad takes no focus, so Enter
        // or Space typed after a tap is the game's key, not a second tap.
        button.tabIndex = -1;
        button.addEventListener('pointerdown', function (event) {
          event.preventDefault();
          page.press(key.ch, key.scan);
        });
        button.addEventListener('mousedown', function (event) {
          event.preventDefault();
        });
        pad.appendChild(button);
        buttons.push(button);
      });
      lightUp(page.wait);
    }

    function lightUp(wait) {
      buttons.forEach(function (button, i) {
        button.classList.toggle('lit', wait.lit.charAt(i) === '1');
      });
    }

    // Place the keys where the game's layout put them (view pixels; ratio:
    // view pixels a CSS pixel).
    function place(p, ratio) {
      build();
      pad.hidden = !p.pad || !table;
      if (pad.hidden) return;
      pad.style.left = p.pad.x / ratio + 'px';
      pad.style.top = p.pad.y / ratio + 'px';
      pad.style.width = p.pad.w / ratio + 'px';
      pad.style.height = p.pad.h / ratio + 'px';
      // The caps as large as the keys allow, "Enter" too.
      var first = p.pad.boxes[0] || [0, 0, 0, 0];
      pad.style.fontSize =
        Math.max(11, Math.min(22, Math.floor(Math.min(first[3] * 0.4, first[2] / 3.2) / ratio))) +
        'px';
      buttons.forEach(function (button, i) {
        var b = p.pad.boxes[i];
        button.style.left = b[0] / ratio + 'px';
        button.style.top = b[1] / ratio + 'px';
        button.style.width = b[2] / ratio + 'px';
        button.style.height = b[3] / ratio + 'px';
      });
    }

    return {place: place, lightUp: lightUp};
  })();

  // The pointer over the picture: the city under it named in the line below
  // the picture; a click or tap gives the game the keys for it (a city's
  // number and Enter when it asks for a city, the key of a hint the prompt
  // takes, a key of the keypad), and nothing anywhere else.  The game works
  // out what is under a view pixel; the gamepad's pointer goes the same way.
  function setUpPointer() {
    var view = element('view');
    // The view pixel under a pointer event.
    function viewPoint(event) {
      var box = view.getBoundingClientRect();
      if (box.width <= 0 || box.height <= 0) return {x: -1, y: -1};
      return {
        x: ((event.clientX - box.left) * view.width) / box.width,
        y: ((event.clientY - box.top) * view.height) / box.height,
      };
    }
    // What the game names or lays out anew comes back to the page through
    // its imports, which draw once for each change.
    view.addEventListener('pointermove', function (event) {
      var v = viewPoint(event);
      if (page.setup) Module._veldoria_web_point(v.x, v.y);
    });
    // A finger lifted leaves the city it tapped named, so a touch screen
    // reads the line of the city tapped; a mouse that leaves names none.
    view.addEventListener('pointerleave', function (event) {
      if (page.setup) Module._veldoria_web_leave(event.pointerType === 'touch' ? 1 : 0);
    });
    view.addEventListener('pointerdown', function (event) {
      if (!event.isPrimary || event.button !== 0 || !page.setup) return;
      event.preventDefault();
      var v = viewPoint(event);
      page.given(Module._veldoria_web_click(v.x, v.y));
    });
    page.drawOver = Veldoria.gamepad.drawPointer;
  }

  // As the desktop's F9: the keypad on when it is hidden, off when it shows.
  function toggleKeypad() {
    if (!page.setup) return;
    Module._veldoria_web_toggle_keypad();
    page.wakeGame();
  }

  // The settings' controls follow the game's settings, and change them.
  function setUpSettings() {
    var palette = element('palette');
    var scale = element('scale');
    var volume = element('volume');
    var gamepad = element('gamepad');
    page.onSettings = function (setup) {
      if (palette.options.length !== setup.palettes.length) {
        palette.textContent = '';
        setup.palettes.forEach(function (name) {
          var option = document.createElement('option');
          option.value = name;
          option.textContent =
            name === 'ega'
              ? 'EGA colours'
              : name.charAt(0).toUpperCase() + name.slice(1) + ' colours';
          palette.appendChild(option);
        });
      }
      palette.value = setup.palette;
      scale.value = setup.scale;
      volume.value = setup.volume;
      gamepad.checked = setup.gamepad;
      element('mute').textContent = setup.mute ? 'Sound off' : 'Sound on';
      var pad = document.documentElement.style;
      pad.setProperty('--key-dim', setup.colours[8]);
      pad.setProperty('--key-lit', setup.colours[15]);
      pad.setProperty('--key-dark', setup.colours[0]);
    };
    palette.addEventListener('change', function () {
      page.change('palette', palette.value);
    });
    scale.addEventListener('change', function () {
      page.change('scale', scale.value);
    });
    // The loudness follows the slider at once; the setting is kept when it is
    // let go.
    volume.addEventListener('input', function () {
      Veldoria.audio.setVolume(Number(volume.value));
    });
    volume.addEventListener('change', function () {
      page.change('volume', volume.value);
    });
    gamepad.addEventListener('change', function () {
      page.change('gamepad', gamepad.checked ? 'yes' : 'no');
    });
    page.onWaiting = keypad.lightUp;
    page.onLayout = keypad.place;
  }

  function setUpControls() {
    var on = function (id, what) {
      element(id).addEventListener('click', what);
    };
    on('fullscreen', Veldoria.toggleFullscreen);
    on('mute', function () {
      page.change('mute', Veldoria.audio.muted() ? 'no' : 'yes');
    });
    on('keypad-toggle', toggleKeypad);
    on('get-save', function () {
      download(saveFile, 'saved game', Veldoria.storage.read(saveFile));
    });
    on('get-scores', function () {
      download(scoresFile, 'score table', Veldoria.storage.read(scoresFile));
    });
    on('get-recording', function () {
      download('veldoria-recording.txt', 'recording', page.recording);
    });
    on('get-chronicle', function () {
      // The game's record as CSV, made by the game (it never sleeps).
      var text = Module._veldoria_web_chronicle_csv
        ? Veldoria.runtime.text(Module._veldoria_web_chronicle_csv())
        : '';
      download('veldoria-chronicle.csv', 'chronicle', text);
    });
    on('put-save', function () {
      element('upload').click();
    });
    // Keys go back to the game once a control of the toolbar is clicked or
    // tapped, so a Space or Enter typed after it is the game's, not the
    // control's.  A control worked from the keyboard keeps the focus: the
    // player is on their way through the toolbar with Tab.
    var pointing = false; // the last thing the player used was a pointer
    document.addEventListener(
      'pointerdown',
      function () {
        pointing = true;
      },
      true
    );
    document.addEventListener(
      'keydown',
      function () {
        pointing = false;
      },
      true
    );
    var byPointer = function (event) {
      return event.detail > 0 || pointing;
    };
    element('toolbar').addEventListener('click', function (event) {
      var control = event.target.closest('button, summary');
      if (control && byPointer(event)) control.blur();
    });
    element('toolbar').addEventListener('change', function (event) {
      if (event.target.blur && pointing) event.target.blur();
    });
    // A menu closes once one of its buttons is chosen (from the keyboard,
    // the focus goes back to the menu), or at a click anywhere outside it.
    var menus = document.querySelectorAll('details.menu');
    // An open menu is moved sideways as far as it needs to lie on the
    // screen whole (a menu under a button near the right edge would run off
    // it, its labels cut), and up on a short screen (a phone held
    // sideways), over its own button if need be.
    function keepOnScreen(menu) {
      var items = menu.querySelector('.menu-items');
      if (!items) return;
      items.style.transform = '';
      if (!menu.open) return;
      var box = items.getBoundingClientRect(),
        edge = 2;
      var shift = Math.min(0, document.documentElement.clientWidth - edge - box.right);
      if (box.left + shift < edge) shift = edge - box.left;
      var rise = Math.min(0, window.innerHeight - edge - box.bottom);
      if (box.top + rise < edge) rise = edge - box.top;
      if (shift || rise) items.style.transform = 'translate(' + shift + 'px, ' + rise + 'px)';
    }
    window.addEventListener('resize', function () {
      Array.prototype.forEach.call(menus, keepOnScreen);
    });
    Array.prototype.forEach.call(menus, function (menu) {
      menu.addEventListener('toggle', function () {
        keepOnScreen(menu);
      });
      Array.prototype.forEach.call(menu.querySelectorAll('button'), function (b) {
        b.addEventListener('click', function (event) {
          menu.open = false;
          if (!byPointer(event)) menu.querySelector('summary').focus();
        });
      });
    });
    document.addEventListener('pointerdown', function (event) {
      Array.prototype.forEach.call(menus, function (menu) {
        if (!menu.contains(event.target)) menu.open = false;
      });
    });
    element('upload').addEventListener('change', function (event) {
      if (event.target.files.length) upload(event.target.files[0]);
      event.target.value = '';
    });
    // On a touch screen the keypad is there from the start (auto).
    if (window.matchMedia && window.matchMedia('(pointer: coarse)').matches) page.used();
    document.addEventListener(
      'touchstart',
      function () {
        page.used();
      },
      {passive: true}
    );
    setUpPointer();
    setUpSettings();
  }

  setUpControls();
})();

Module.canvas = Veldoria.element('screen');
Veldoria.runtime.beforeMain(function () {
  Veldoria.storage.mount(Veldoria.message);
});
Module.printErr = function (text) {
  console.error(text);
};
Module.onAbort = function () {
  if (!Veldoria.message.text()) {
    Veldoria.message('The game could not start in this browser.', {lasting: true});
  }
};
