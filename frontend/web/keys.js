// The page's keyboard: each key press becomes the game's key, the character
// from the keyboard layout (event.key) and the PC scan code from the
// physical key (event.code), as on the desktop.  Keys the game does not use,
// and any key with Ctrl, Alt or Meta held, stay with the browser, so its
// shortcuts keep working.  The keys and their codes are the game's own
// (Veldoria.tables, written from the game's tables when the page is built).

Veldoria.keys = (function () {
  var tables = Veldoria.tables;

  // The scan code of the US key that types a character (for keys that come
  // with no physical key: an on-screen keyboard, the page's keypad), or 0.
  function usScanOf(ch) {
    var c = ch.charCodeAt(0) - 32;
    return ch.length === 1 && c >= 0 && c < tables.usScans.length ? tables.usScans[c] : 0;
  }

  // The physical key of a browser's name for it: [scan code, the character
  // when it types none, 1 when the page leaves it to the browser], or null
  // for a key the game never sees.
  function physical(code) {
    return Object.prototype.hasOwnProperty.call(tables.keys, code) ? tables.keys[code] : null;
  }

  // The game's key of a physical key, the browser's own included:
  // [character, scan code], or null.
  function ofCode(code) {
    var key = physical(code);
    return key && [key[1], key[0]];
  }

  // The game's key for a keydown event, or null when the game has no use
  // for it: [character, scan code].
  function fromEvent(event) {
    if (event.ctrlKey || event.altKey || event.metaKey || event.isComposing) return null;
    var key = physical(event.code);
    if (key && key[2] === 1) key = null;
    var scan = key ? key[0] : 0;
    var ch = 0;
    if (event.key.length === 1) {
      ch = event.key.charCodeAt(0);
      if (ch >= 128) ch = 0;
      if (scan === 0) scan = usScanOf(event.key);
    } else if (key) {
      ch = key[1];
    }
    if (scan === 0) return null;
    return [ch, scan];
  }

  // A key for the game, from the keyboard, the keypad or a click: the game
  // keeps it for its keyboard buffer (a key before the game runs is lost).
  function push(ch, scan) {
    if (Module.calledRun) Module._veldoria_web_press(ch, scan);
  }

  return {
    fromEvent: fromEvent,
    ofCode: ofCode,
    push: push,
    // True while keys pressed wait to enter the game's keyboard buffer.
    ready: function () {
      return Module.calledRun && Module._veldoria_web_keys_waiting() > 0;
    },
  };
})();
