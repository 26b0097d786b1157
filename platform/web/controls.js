// The page's buttons and settings, the on-screen keypad and the pointer.
function veldoriaDownload(name, bytes) {
  if (!bytes) {
    veldoriaSay('There is no ' + name + ' yet.');
    return;
  }
  var link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([bytes], {type: 'application/octet-stream'}));
  link.download = name;
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(function() { URL.revokeObjectURL(link.href); }, 10000);
}

// An uploaded saved game goes through the game's own checks before it
// replaces the stored one; a damaged file is refused and the stored game
// stays as it was.
function veldoriaUpload(file) {
  file.arrayBuffer().then(function(buffer) {
    var bytes = new Uint8Array(buffer);
    var ok = false;
    if (bytes.length > 0 && bytes.length <= VELDORIA_MAX_UPLOAD) {
      var at = Module._malloc(bytes.length);
      Module.HEAPU8.set(bytes, at);
      ok = Module._veldoria_web_check_save(at, bytes.length) === 1;
      Module._free(at);
    }
    if (!ok) {
      veldoriaSay('"' + file.name + '" is not a saved game of Veldoria. ' +
                  'It was not loaded, and your saved game is unchanged.');
      return;
    }
    VeldoriaStorage.replace(VELDORIA_SAVE, bytes, function(err) {
      veldoriaSay(err ? 'The saved game could not be stored: your saved game is unchanged.'
                      : 'Saved game uploaded. Choose "Load" in the game to play it.');
    });
  });
}

// The keypad: the desktop's, key for key and place for place (beside the
// picture when there is room, else below it), built from the game's own
// table; the keys the prompt takes are lit.
var veldoriaKeypad = (function() {
  var pad = veldoriaElement('keypad');
  var buttons = [];
  var table = null;

  function build() {
    if (table || !veldoriaPage.setup) return;
    table = JSON.parse(UTF8ToString(Module._veldoria_web_keypad()));
    table.keys.forEach(function(key) {
      var button = document.createElement('button');
      button.type = 'button';
      button.textContent = key.cap;
      button.dataset.key = key.cap;
      button.addEventListener('pointerdown', function(event) {
        event.preventDefault();
        veldoriaPage.press(key.ch, key.scan);
      });
      // A keyboard's Enter or Space on a focused key (no pointer) presses it.
      button.addEventListener('click', function(event) {
        if (event.detail === 0) veldoriaPage.press(key.ch, key.scan);
      });
      pad.appendChild(button);
      buttons.push(button);
    });
    lightUp(veldoriaPage.wait);
  }

  function lightUp(wait) {
    buttons.forEach(function(button, i) {
      button.classList.toggle('lit', wait.lit.charAt(i) === '1');
    });
  }

  // Place the keys in the keypad's box (view pixels; ratio: view pixels a
  // CSS pixel), scaled from the game's layout of them.
  function place(p, ratio) {
    build();
    pad.hidden = !p.pad || !table;
    if (pad.hidden) return;
    var shape = p.pad.tall ? table.tall : table.wide;
    var scale = p.pad.w / shape.w / ratio;
    pad.style.left = p.pad.x / ratio + 'px';
    pad.style.top = p.pad.y / ratio + 'px';
    pad.style.width = p.pad.w / ratio + 'px';
    pad.style.height = p.pad.h / ratio + 'px';
    pad.style.fontSize = Math.max(8, Math.round(shape.boxes[0][3] * scale * 0.45)) + 'px';
    buttons.forEach(function(button, i) {
      var b = shape.boxes[i];
      button.style.left = b[0] * scale + 'px';
      button.style.top = b[1] * scale + 'px';
      button.style.width = b[2] * scale + 'px';
      button.style.height = b[3] * scale + 'px';
    });
  }

  return {place: place, lightUp: lightUp};
})();

// The pointer over the picture: the city under it named in the line below
// the picture; a click or tap gives the game the keys for it (a city's
// number and Enter when it asks for a city, the key of a hint the prompt
// takes), and nothing anywhere else.
function veldoriaSetUpPointer() {
  var view = veldoriaElement('view');
  // The picture point under a pointer event, or null off the picture.
  function picturePoint(event) {
    var box = view.getBoundingClientRect();
    if (box.width <= 0 || box.height <= 0) return null;
    var p = veldoriaPage.place;
    var x = (event.clientX - box.left) * view.width / box.width - p.x;
    var y = (event.clientY - box.top) * view.height / box.height - p.y;
    if (x < 0 || y < 0 || x >= p.w || y >= p.h) return null;
    return {x: Math.floor(x * 640 / p.w), y: Math.floor(y * 350 / p.h)};
  }
  function point(at) {
    if (veldoriaPage.setup) Module._veldoria_web_point(at ? at.x : -1, at ? at.y : -1);
  }
  view.addEventListener('pointermove', function(event) { point(picturePoint(event)); });
  view.addEventListener('pointerleave', function() { point(null); });
  view.addEventListener('pointerdown', function(event) {
    if (!event.isPrimary || event.button !== 0 || !veldoriaPage.setup) return;
    event.preventDefault();
    var at = picturePoint(event);
    if (!at) return;
    point(at);
    if (!veldoriaPage.keypadUsed) {
      veldoriaPage.keypadUsed = true;
      veldoriaPage.draw();
    }
    var keys = Module._veldoria_web_click(at.x, at.y) >> 2;
    var count = Module.HEAP32[keys];
    for (var i = 1; i <= count; i++) {
      var packed = Module.HEAP32[keys + i];
      veldoriaPage.press(packed & 0xFF, (packed >> 8) & 0xFF);
    }
  });
}

// The settings' controls follow the game's settings, and change them.
function veldoriaSetUpSettings() {
  var palette = veldoriaElement('palette');
  var scale = veldoriaElement('scale');
  var volume = veldoriaElement('volume');
  veldoriaPage.onSettings = function(setup) {
    if (palette.options.length !== setup.palettes.length) {
      palette.textContent = '';
      setup.palettes.forEach(function(name) {
        var option = document.createElement('option');
        option.value = name;
        option.textContent = name === 'ega' ? 'EGA colours' : name.charAt(0).toUpperCase() +
                                                              name.slice(1) + ' colours';
        palette.appendChild(option);
      });
    }
    palette.value = setup.palette;
    scale.value = setup.scale;
    volume.value = setup.volume;
    veldoriaElement('mute').textContent = setup.mute ? 'Sound off' : 'Sound on';
    var pad = document.documentElement.style;
    pad.setProperty('--key-dim', setup.colours[8]);
    pad.setProperty('--key-lit', setup.colours[15]);
    pad.setProperty('--key-dark', setup.colours[0]);
  };
  palette.addEventListener('change', function() { veldoriaPage.change('palette', palette.value); });
  scale.addEventListener('change', function() { veldoriaPage.change('scale', scale.value); });
  // The loudness follows the slider at once; the setting is kept when it is
  // let go.
  volume.addEventListener('input', function() { VeldoriaAudio.setVolume(Number(volume.value)); });
  volume.addEventListener('change', function() { veldoriaPage.change('volume', volume.value); });
  veldoriaPage.onWaiting = veldoriaKeypad.lightUp;
  veldoriaPage.onLayout = veldoriaKeypad.place;
}

function veldoriaSetUpControls() {
  var on = function(id, what) { veldoriaElement(id).addEventListener('click', what); };
  on('fullscreen', veldoriaToggleFullscreen);
  on('mute', function() {
    veldoriaPage.change('mute', VeldoriaAudio.muted() ? 'no' : 'yes');
  });
  // As the desktop's F9: the keypad on when it is hidden, off when it shows.
  on('keypad-toggle', function() {
    veldoriaPage.change('keypad', veldoriaPage.keypadShown() ? 'off' : 'on');
  });
  on('get-save', function() { veldoriaDownload(VELDORIA_SAVE, VeldoriaStorage.read(VELDORIA_SAVE)); });
  on('get-scores', function() {
    veldoriaDownload(VELDORIA_SCORES, VeldoriaStorage.read(VELDORIA_SCORES));
  });
  on('get-recording', function() {
    veldoriaDownload('veldoria-recording.txt', veldoriaPage.recording);
  });
  on('put-save', function() { veldoriaElement('upload').click(); });
  veldoriaElement('upload').addEventListener('change', function(event) {
    if (event.target.files.length) veldoriaUpload(event.target.files[0]);
    event.target.value = '';
  });
  // On a touch screen the keypad is there from the start (auto).
  veldoriaPage.keypadUsed = !!(window.matchMedia && window.matchMedia('(pointer: coarse)').matches);
  document.addEventListener('touchstart', function() {
    if (!veldoriaPage.keypadUsed) {
      veldoriaPage.keypadUsed = true;
      veldoriaPage.draw();
    }
  }, {passive: true});
  veldoriaSetUpPointer();
  veldoriaSetUpSettings();
}

var Module = typeof Module !== 'undefined' ? Module : {};
Module.veldoria = veldoriaPage;
Module.canvas = veldoriaElement('screen');
Module.preRun = Module.preRun || [];
Module.preRun.push(function() { VeldoriaStorage.mount(veldoriaSay); });
Module.printErr = function(text) { console.error(text); };
Module.onAbort = function() {
  if (veldoriaElement('message').hidden) veldoriaSay('The game could not start in this browser.');
};
veldoriaSetUpControls();
