// The page's keyboard: each key press becomes the game's key, the character
// from the keyboard layout (event.key) and the PC scan code from the
// physical key (event.code), as on the desktop.  Keys the game does not use,
// and any key with Ctrl, Alt or Meta held, stay with the browser, so its
// shortcuts keep working.
//
// This file comes first of the page's scripts: it makes the page's one
// namespace, Veldoria, which each of the others adds its part to (keys,
// audio, storage, page, gamepad, controls).
var Veldoria = {};

Veldoria.keys = (function() {
  // Physical keys and their PC scan codes; the grey cursor keys share the
  // keypad's codes.
  var scanCodes = {
    Escape: 1, Digit1: 2, Digit2: 3, Digit3: 4, Digit4: 5, Digit5: 6, Digit6: 7,
    Digit7: 8, Digit8: 9, Digit9: 10, Digit0: 11, Minus: 12, Equal: 13,
    Backspace: 14, KeyQ: 16, KeyW: 17, KeyE: 18, KeyR: 19, KeyT: 20,
    KeyY: 21, KeyU: 22, KeyI: 23, KeyO: 24, KeyP: 25, BracketLeft: 26,
    BracketRight: 27, Enter: 28, KeyA: 30, KeyS: 31, KeyD: 32, KeyF: 33,
    KeyG: 34, KeyH: 35, KeyJ: 36, KeyK: 37, KeyL: 38, Semicolon: 39,
    Quote: 40, Backquote: 41, Backslash: 43, KeyZ: 44, KeyX: 45, KeyC: 46,
    KeyV: 47, KeyB: 48, KeyN: 49, KeyM: 50, Comma: 51, Period: 52, Slash: 53,
    NumpadMultiply: 55, Space: 57, Numpad7: 71, Home: 71, Numpad8: 72,
    ArrowUp: 72, Numpad9: 73, PageUp: 73, NumpadSubtract: 74, Numpad4: 75,
    ArrowLeft: 75, Numpad5: 76, Numpad6: 77, ArrowRight: 77, NumpadAdd: 78,
    Numpad1: 79, End: 79, Numpad2: 80, ArrowDown: 80, Numpad3: 81,
    PageDown: 81, Numpad0: 82, Insert: 82, NumpadDecimal: 83, Delete: 83,
    IntlBackslash: 86, NumpadEnter: 28, NumpadDivide: 53,
  };
  // Characters of keys that type none: Enter, Esc, Backspace, and 224 for
  // the grey cursor keys (the game reads it as 0).
  var controls = {Enter: 13, NumpadEnter: 13, Escape: 27, Backspace: 8};
  var grey = ['ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight', 'Home', 'End',
              'PageUp', 'PageDown', 'Insert', 'Delete'];
  // Characters of a US keyboard and the key giving each, for keys that come
  // with no physical key (an on-screen keyboard, the page's keypad).
  var usPlain = "1234567890-=qwertyuiop[]asdfghjkl;'`\\zxcvbnm,./ ";
  var usShifted = '!@#$%^&*()_+QWERTYUIOP{}ASDFGHJKL:"~|ZXCVBNM<>? ';
  var usScans = [2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 16, 17, 18, 19, 20, 21,
                 22, 23, 24, 25, 26, 27, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39,
                 40, 41, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 57];

  function usScanOf(ch) {
    var i = usPlain.indexOf(ch);
    if (i < 0) i = usShifted.indexOf(ch);
    return i < 0 ? 0 : usScans[i];
  }

  // The game's key for a keydown event, or null when the game has no use
  // for it: [character, scan code].
  function fromEvent(event) {
    if (event.ctrlKey || event.altKey || event.metaKey || event.isComposing) return null;
    var scan = scanCodes[event.code] || 0;
    var ch = 0;
    if (event.key.length === 1) {
      ch = event.key.charCodeAt(0);
      if (ch >= 128) ch = 0;
      if (scan === 0) scan = usScanOf(event.key);
    } else if (event.code in controls) {
      ch = controls[event.code];
    } else if (grey.indexOf(event.code) >= 0) {
      ch = 224;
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
    push: push,
    // True while keys pressed wait to enter the game's keyboard buffer.
    ready: function() { return Module.calledRun && Module._veldoria_web_keys_waiting() > 0; },
  };
})();
