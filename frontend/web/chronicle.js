// The chronicle over the picture: the game draws it (the view of
// frontend/chronicle_view, the same as the window's) and the page shows it
// on a canvas of its own over the game's.  While it is open the game is
// held: its sleep goes on and its clock stands still, and every key, click
// and touch is the chronicle's.  F4 or the toolbar's Chronicle button opens
// it (Files > Show chronicle where the toolbar has no room for the button),
// and it opens by itself once the player leaves a game's scoreboard; Esc, F4
// or Q closes it, and so do its Close button and the control that opened it.
// Its bar of buttons plays and pauses the turns and steps through them by
// touch; each hands the game the view's own order, as its key would.
Veldoria.chronicle = (function () {
  var element = Veldoria.element,
    page = Veldoria.page,
    keys = Veldoria.keys;
  var canvas = element('chronicle');
  var context = canvas.getContext('2d');
  var bar = element('chronicle-bar'),
    play = element('chronicle-play');
  var open = false,
    lastMs = 0,
    frame = 0,
    // A lasting message the view put away while it covers the page's foot.
    putAway = '';

  function ratio() {
    return window.devicePixelRatio || 1;
  }

  // The view at the canvas's size in device pixels; its letters at a whole
  // number of device pixels to one of the game's font, at least one CSS px.
  function draw() {
    var r = ratio();
    var w = Math.max(1, Math.round(canvas.clientWidth * r));
    var h = Math.max(1, Math.round(canvas.clientHeight * r));
    if (canvas.width !== w || canvas.height !== h) {
      canvas.width = w;
      canvas.height = h;
    }
    var css = Math.max(
      1,
      Math.floor(Math.min(canvas.clientWidth / 640, canvas.clientHeight / 480))
    );
    var scale = Math.max(1, Math.round(r)) * css;
    var at = Module._veldoria_web_chronicle_draw(w, h, scale);
    if (!at) return;
    var image = context.createImageData(w, h);
    image.data.set(Veldoria.runtime.bytes(at, w * h * 4));
    context.putImageData(image, 0, 0);
    showState();
  }

  // The controls say what they would do now: play or pause (the turns stop
  // by themselves at the last), open or close.
  function showState() {
    var playing = open && Module._veldoria_web_chronicle_playing() === 1;
    play.textContent = playing ? '\u275a\u275a\u00a0Pause' : '\u25b6\u00a0Play';
    play.title = playing ? 'Pause the turns (Space)' : 'Play the turns on (Space)';
    element('chronicle-toggle').setAttribute('aria-pressed', open ? 'true' : 'false');
    element('show-chronicle').textContent = open ? 'Hide chronicle' : 'Show chronicle';
  }

  function tick(ms) {
    if (!open) return;
    var seconds = lastMs ? (ms - lastMs) / 1000 : 0;
    lastMs = ms;
    if (Module._veldoria_web_chronicle_pass(seconds)) draw();
    frame = requestAnimationFrame(tick);
  }

  function show() {
    if (open || !Module._veldoria_web_chronicle_open) return;
    if (Module._veldoria_web_chronicle_open() < 0) return;
    open = true;
    page.hold(true, 'chronicle');
    // The game's words under the picture say nothing while the game waits
    // behind the view: the view takes their room, which a phone needs.
    document.body.classList.add('chronicle-open');
    // A lasting message would lie over the view's controls, where the
    // page's messages show: it waits until the view closes.  A short one
    // said while the view shows lies over the view's head instead.
    putAway = Veldoria.message.lastingText();
    if (putAway) Veldoria.message('');
    canvas.hidden = false;
    bar.hidden = false;
    draw();
    lastMs = 0;
    frame = requestAnimationFrame(tick);
  }

  function close() {
    if (!open) return;
    open = false;
    cancelAnimationFrame(frame);
    canvas.hidden = true;
    bar.hidden = true;
    document.body.classList.remove('chronicle-open');
    if (putAway) Veldoria.message(putAway, {lasting: true});
    putAway = '';
    showState();
    page.hold(false, 'chronicle');
  }

  function saveChart() {
    canvas.toBlob(function (blob) {
      var link = document.createElement('a');
      link.href = URL.createObjectURL(blob);
      link.download = 'veldoria-chronicle.png';
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(function () {
        URL.revokeObjectURL(link.href);
      }, 10000);
    }, 'image/png');
  }

  // What a key or a button asks: close, save the chart or the record.
  var orders = Veldoria.tables.chronicleOrders;
  function obey(order) {
    if (order === orders.close) return close();
    if (order === orders.saveChart) saveChart();
    if (order === orders.saveRecord) element('get-chronicle').click();
    draw();
  }

  // A key of the chronicle's: [character, scan code].
  function key(k) {
    obey(Module._veldoria_web_chronicle_key(k[0] | (k[1] << 8)));
  }

  // A control that shows the view or closes it, as its own Esc does.
  function toggle() {
    if (open) key(keys.ofCode('Escape'));
    else show();
  }

  function pointer(event, down) {
    if (!open) return;
    event.preventDefault();
    var box = canvas.getBoundingClientRect(),
      r = ratio();
    var x = Math.round((event.clientX - box.left) * r),
      y = Math.round((event.clientY - box.top) * r);
    var band = Math.ceil(page.fingerPx * r);
    if (Module._veldoria_web_chronicle_pointer(x, y, down ? 1 : 0, band)) draw();
  }
  canvas.addEventListener('pointerdown', function (e) {
    canvas.setPointerCapture(e.pointerId);
    pointer(e, true);
  });
  canvas.addEventListener('pointermove', function (e) {
    if (e.buttons) pointer(e, true);
  });
  canvas.addEventListener('pointerup', function (e) {
    pointer(e, false);
  });
  window.addEventListener('resize', function () {
    if (open) draw();
  });
  element('chronicle-toggle').addEventListener('click', toggle);
  element('show-chronicle').addEventListener('click', toggle);
  // The bar's buttons; a tap leaves the focus where it was, so the view's
  // keys stay the view's.
  function onTap(id, what) {
    element(id).addEventListener('click', function (event) {
      if (event.detail > 0) event.currentTarget.blur();
      if (open) what();
    });
  }
  onTap('chronicle-play', function () {
    Module._veldoria_web_chronicle_play();
    draw();
  });
  onTap('chronicle-back', function () {
    key(keys.ofCode('ArrowLeft'));
  });
  onTap('chronicle-on', function () {
    key(keys.ofCode('ArrowRight'));
  });
  onTap('chronicle-close', function () {
    key(keys.ofCode('Escape'));
  });

  return {
    open: show,
    // The game asks for the view (after a game's scoreboard) just before it
    // sleeps: it opens once the game is asleep, holding it there.
    showSoon: function () {
      Promise.resolve().then(show);
    },
    isOpen: function () {
      return open;
    },
    key: key,
    // A gamepad's button, numbered as the standard layout numbers them.
    button: function (b) {
      obey(Module._veldoria_web_chronicle_button(b));
    },
  };
})();
