// A gamepad through the browser's Gamepad API, as the desktop's: the left
// stick and the d-pad move a pointer over the page's picture, A clicks where
// it points (a city, a key hint, a key of the keypad), B is Esc, Start is
// Enter, the shoulder buttons jump the pointer to the keypad's previous or
// next lit key, Back shows or hides the keypad.  While the chronicle is
// open its d-pad and buttons are the chronicle's (as in the window).  The pointer is the game's
// own (its dead zone, speed, jumps and cross are the desktop's): this reads
// the pads and draws the cross in the view, over the picture shown.
//
// The page looks for gamepads only when the Gamepad setting is on: once a
// page listens for them, the browser reads every pad at each display frame,
// which costs more than the whole waiting game.  While it listens, the pads
// are read at each display frame once one is connected.
Veldoria.gamepad = (function () {
  var longestStep = 0.1; // seconds: a late frame does not jump
  // Buttons of the standard mapping, as the game numbers them.
  var buttons = Veldoria.tables.padButtons;
  var A = buttons.A,
    B = buttons.B,
    LB = buttons.leftShoulder,
    RB = buttons.rightShoulder,
    BACK = buttons.back,
    START = buttons.start,
    UP = buttons.up,
    DOWN = buttons.down,
    LEFT = buttons.left,
    RIGHT = buttons.right;
  var held = []; // the buttons down at the last frame
  var last = null,
    running = false,
    listening = false;

  function pads() {
    if (!navigator.getGamepads) return [];
    return Array.prototype.filter.call(navigator.getGamepads(), function (p) {
      return p && p.connected;
    });
  }

  function act(button) {
    var page = Veldoria.page;
    if (!page.setup) return;
    Veldoria.message.actionTaken();
    // What the button asks for in play (the game's, as the window's): the
    // pointer clicks, jumps or toggles the keypad, or Esc or Enter; it shows
    // from the first button on.
    page.given(Module._veldoria_web_gamepad_button(button));
    page.used();
  }

  // The pads' sticks and d-pads as one: on each axis the farthest stick,
  // and a d-pad pressed on any pad.
  function readPads(list) {
    var input = {sx: 0, sy: 0, px: 0, py: 0, down: []};
    list.forEach(function (pad) {
      var b = function (i) {
        return !!(pad.buttons[i] && pad.buttons[i].pressed);
      };
      var px = (b(RIGHT) ? 1 : 0) - (b(LEFT) ? 1 : 0),
        py = (b(DOWN) ? 1 : 0) - (b(UP) ? 1 : 0);
      if (px !== 0) input.px = px;
      if (py !== 0) input.py = py;
      var sx = pad.axes[0] || 0,
        sy = pad.axes[1] || 0;
      if (Math.abs(sx) > Math.abs(input.sx)) input.sx = sx;
      if (Math.abs(sy) > Math.abs(input.sy)) input.sy = sy;
      [A, B, LB, RB, BACK, START, LEFT, RIGHT].forEach(function (i) {
        if (b(i)) input.down[i] = true;
      });
    });
    return input;
  }

  function frame(now) {
    var list = listening ? pads() : [];
    if (!list.length) {
      running = false;
      last = null;
      return;
    }
    var seconds = last === null ? 0 : Math.min(longestStep, (now - last) / 1000);
    last = now;
    var input = readPads(list);
    // The chronicle, while open, takes the buttons and the d-pad; the
    // pointer stands still.
    var chronicle = Veldoria.chronicle.isOpen();
    [A, B, LB, RB, BACK, START, LEFT, RIGHT].forEach(function (i) {
      if (!input.down[i] || held[i]) return;
      if (chronicle) Veldoria.chronicle.button(i);
      else if (i !== LEFT && i !== RIGHT) act(i);
    });
    held = input.down;
    if (chronicle) {
      requestAnimationFrame(frame);
      return;
    }
    // The game says when the pointer moved (the page then draws it, and
    // the keypad shows in the auto mode).
    if (Veldoria.page.setup) {
      Module._veldoria_web_gamepad_move(input.sx, input.sy, input.px, input.py, seconds);
    }
    requestAnimationFrame(frame);
  }

  function start() {
    if (running) return;
    running = true;
    requestAnimationFrame(frame);
  }

  // The cross, a white one with a black edge, over the picture shown; the
  // keypad lies over it, so the key it is on is marked instead.
  function drawPointer(context, p) {
    var keys = document.querySelectorAll('#keypad button');
    for (var k = 0; k < keys.length; k++) keys[k].classList.toggle('pointed', !!p && p.key === k);
    if (!p) return;
    p.bars.forEach(function (bar, i) {
      context.fillStyle = i < p.bars.length / 2 ? '#000' : '#fff';
      context.fillRect(bar[0], bar[1], bar[2], bar[3]);
    });
  }

  // Look for gamepads (on) or stop (off); a pad already connected is read
  // at once.
  function listen(on) {
    if (on === listening) return;
    listening = on;
    if (on) {
      window.addEventListener('gamepadconnected', start);
      if (pads().length) start();
    } else {
      window.removeEventListener('gamepadconnected', start);
    }
  }

  return {
    listen: listen,
    drawPointer: drawPointer,
    pointer: function () {
      var p = Veldoria.page.gamepadPointer;
      return p && {x: p.x, y: p.y};
    },
  };
})();
