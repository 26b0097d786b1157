// The page's buttons and the on-screen keypad.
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

function veldoriaBuildKeypad() {
  var pad = veldoriaElement('keypad');
  VELDORIA_KEYPAD.forEach(function(row) {
    var line = document.createElement('div');
    row.forEach(function(key) {
      var label = typeof key === 'string' ? key : key[0];
      var ch = typeof key === 'string' ? key.charCodeAt(0) : key[1];
      var scan = typeof key === 'string' ? VeldoriaKeys.usScanOf(key) : key[2];
      var button = document.createElement('button');
      button.type = 'button';
      button.textContent = label.length === 1 ? label.toUpperCase() : label;
      button.dataset.key = label;
      button.addEventListener('pointerdown', function(event) {
        event.preventDefault();
        veldoriaPage.press(ch, scan);
      });
      line.appendChild(button);
    });
    pad.appendChild(line);
  });
  // Shown at once on touch screens; the button shows or hides it anywhere.
  pad.hidden = !(window.matchMedia && window.matchMedia('(pointer: coarse)').matches);
}

function veldoriaSetUpControls() {
  var on = function(id, what) { veldoriaElement(id).addEventListener('click', what); };
  on('fullscreen', veldoriaToggleFullscreen);
  on('mute', function() {
    VeldoriaAudio.setMuted(!VeldoriaAudio.muted());
    veldoriaElement('mute').textContent = VeldoriaAudio.muted() ? 'Sound off' : 'Sound on';
  });
  on('keypad-toggle', function() {
    var pad = veldoriaElement('keypad');
    pad.hidden = !pad.hidden;
    window.dispatchEvent(new Event('resize'));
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
  veldoriaBuildKeypad();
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
