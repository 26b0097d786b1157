// A gamepad through the browser's Gamepad API, as the desktop's: the left
// stick and the d-pad move a pointer over the page's picture, A clicks where
// it points (a city, a key hint, a key of the keypad), B is Esc, Start is
// Enter, the shoulder buttons jump the pointer to the keypad's previous or
// next lit key, Back shows or hides the keypad.  The pointer lives in the
// view's pixels and is drawn only over the picture shown.
//
// The page looks for gamepads only when the Gamepad setting is on: once a
// page listens for them, the browser reads every pad at each display frame,
// which costs more than the whole waiting game.  While it listens, the pads
// are read at each display frame once one is connected.
Veldoria.gamepad = (function() {
  var deadZone = 8000 / 32767;   // the stick's resting wobble, ignored
  var heightsPerSecond = 0.7;    // full deflection crosses the view in 1.4 s
  var longestStep = 0.1;         // seconds: a late frame does not jump
  // Buttons of the standard mapping.
  var A = 0, B = 1, LB = 4, RB = 5, BACK = 8, START = 9, UP = 12, DOWN = 13, LEFT = 14,
      RIGHT = 15;
  var pointer = null;            // {x, y} in view pixels, once a pad is used
  var held = [];                 // the buttons down at the last frame
  var focus = -1;                // the keypad key the shoulders last jumped to
  var last = null, running = false, listening = false;
  var hooks = null;              // controls.js: click, hover, keypad

  function pads() {
    if (!navigator.getGamepads) return [];
    return Array.prototype.filter.call(navigator.getGamepads(), function(p) {
      return p && p.connected;
    });
  }

  function deflection(value) {
    if (!(Math.abs(value) >= deadZone)) return 0;
    return Math.sign(value) * (Math.abs(value) - deadZone) / (1 - deadZone);
  }

  function view() { return document.getElementById('view'); }

  function show() {
    if (!pointer) {
      var p = Veldoria.page.place;
      pointer = {x: p.x + p.w / 2, y: p.y + p.h / 2};
    }
    if (hooks) hooks.used();
  }

  // Jump to the keypad's next (step 1) or previous (-1) lit key; every key
  // when none is lit.
  function jump(step) {
    var keys = hooks ? hooks.keys() : [];
    if (!keys.length) return;
    var anyLit = keys.some(function(k) { return k.lit; });
    var key = focus;
    for (var tries = 0; tries < keys.length; tries++) {
      key = ((key < 0 && step < 0 ? 0 : key) + step + keys.length) % keys.length;
      if (!anyLit || keys[key].lit) break;
    }
    focus = key;
    pointer = {x: keys[key].x, y: keys[key].y};
  }

  function act(button) {
    if (!hooks || !Veldoria.page.setup) return;
    show();
    if (button === A) hooks.click(pointer);
    else if (button === B) Veldoria.page.press(27, 1);
    else if (button === START) Veldoria.page.press(13, 28);
    else if (button === LB || button === RB) jump(button === RB ? 1 : -1);
    else if (button === BACK) hooks.toggleKeypad();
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
    var dx = 0, dy = 0, down = [];
    list.forEach(function(pad) {
      var b = function(i) { return !!(pad.buttons[i] && pad.buttons[i].pressed); };
      var px = (b(RIGHT) ? 1 : 0) - (b(LEFT) ? 1 : 0), py = (b(DOWN) ? 1 : 0) - (b(UP) ? 1 : 0);
      var sx = px !== 0 ? px : deflection(pad.axes[0] || 0);
      var sy = py !== 0 ? py : deflection(pad.axes[1] || 0);
      if (Math.abs(sx) > Math.abs(dx)) dx = sx;
      if (Math.abs(sy) > Math.abs(dy)) dy = sy;
      [A, B, LB, RB, BACK, START].forEach(function(i) { if (b(i)) down[i] = true; });
    });
    [A, B, LB, RB, BACK, START].forEach(function(i) {
      if (down[i] && !held[i]) act(i);
    });
    held = down;
    if ((dx !== 0 || dy !== 0) && hooks && Veldoria.page.setup) {
      show();
      var v = view(), step = heightsPerSecond * v.height * seconds;
      pointer.x = Math.min(v.width - 1, Math.max(0, pointer.x + dx * step));
      pointer.y = Math.min(v.height - 1, Math.max(0, pointer.y + dy * step));
      focus = -1;
      hooks.hover(pointer);
    }
    Veldoria.page.draw();
    requestAnimationFrame(frame);
  }

  function start() {
    if (running) return;
    running = true;
    requestAnimationFrame(frame);
  }

  // A white cross with a black edge, a sixtieth of the view's height across,
  // as the desktop draws it.
  function drawPointer(context, height) {
    if (!pointer) return;
    var arm = Math.max(4, Math.floor(height / 60)), thick = Math.max(1, Math.floor(arm / 4));
    var x = Math.floor(pointer.x), y = Math.floor(pointer.y);
    context.fillStyle = '#000';
    context.fillRect(x - arm - 1, y - thick - 1, 2 * arm + 3, 2 * thick + 3);
    context.fillRect(x - thick - 1, y - arm - 1, 2 * thick + 3, 2 * arm + 3);
    context.fillStyle = '#fff';
    context.fillRect(x - arm, y - thick, 2 * arm + 1, 2 * thick + 1);
    context.fillRect(x - thick, y - arm, 2 * thick + 1, 2 * arm + 1);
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
    attach: function(h) { hooks = h; },
    listen: listen,
    drawPointer: drawPointer,
    pointer: function() { return pointer; },
    start: start,
  };
})();
