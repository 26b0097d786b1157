// The imports of the web host (frontend/web/imports.h): each hands over to
// the page object that page.js builds, Module.veldoria.  Only
// veldoria_web_wait sleeps; the game resumes when its time is up or a key
// comes, whichever is first.
mergeInto(LibraryManager.library, {
  veldoria_web_seconds_of_day: function() {
    return Module.veldoria.secondsOfDay();
  },
  veldoria_web_next_key: function() {
    return Module.veldoria.keys.next();
  },
  veldoria_web_key_ready: function() {
    return Module.veldoria.keys.ready() ? 1 : 0;
  },
  veldoria_web_wait__deps: ['$Asyncify'],
  veldoria_web_wait: function(ms, forKey) {
    return Asyncify.handleSleep(function(wakeUp) {
      Module.veldoria.sleep(ms, forKey !== 0, wakeUp);
    });
  },
  veldoria_web_present: function(rgba) {
    Module.veldoria.present(HEAPU8.subarray(rgba, rgba + 640 * 350 * 4));
  },
  veldoria_web_tone: function(hertz, seconds) {
    Module.veldoria.audio.tone(hertz, seconds);
  },
  veldoria_web_waiting: function(kind, lit) {
    Module.veldoria.waiting(kind, UTF8ToString(lit));
  },
  veldoria_web_city_line: function(text, overlay) {
    Module.veldoria.cityLine(UTF8ToString(text),
                             overlay ? HEAPU8.subarray(overlay, overlay + 640 * 350 * 4) : null);
  },
  veldoria_web_settings: function(scale, palette, volume, mute, keypad, gamepad, colours) {
    var hex = [];
    for (var i = 0; i < 16; i++) {
      hex.push('#' + ('00000' + HEAPU32[(colours >> 2) + i].toString(16).toUpperCase()).slice(-6));
    }
    var names = [];
    for (var n = 0, name; (name = Module._veldoria_web_palette_name(n)) !== 0; n++) {
      names.push(UTF8ToString(name));
    }
    Module.veldoria.settings({scale: UTF8ToString(scale), palette: UTF8ToString(palette),
                              volume: volume, mute: mute !== 0, keypad: UTF8ToString(keypad),
                              gamepad: gamepad !== 0,
                              colours: hex, palettes: names});
  },
  veldoria_web_recording: function(text, length) {
    Module.veldoria.recording = UTF8ToString(text, length);
  },
  veldoria_web_options: function(buffer, size) {
    var text = Module.veldoria.options();
    if (buffer) stringToUTF8(text, buffer, size);
    return lengthBytesUTF8(text);
  },
  veldoria_web_ended: function(status) {
    Module.veldoria.ended(status);
  },
});
