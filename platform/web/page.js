// The page around the game: the picture, scaled sharp at its true 4:3 shape;
// the keyboard; the buttons (full screen, mute, downloads, upload); the
// on-screen keypad; and the waits the game yields to the browser in.  It
// builds Module.veldoria, which library.js hands the game's calls to.
var VELDORIA_SAVE = 'VELDORIA.SAV';
var VELDORIA_SCORES = 'VELDORIA.SCR';
// Largest file the upload takes: a saved game is about 400 bytes.
var VELDORIA_MAX_UPLOAD = 65536;

// The keypad: one array a row, each key [label, character, scan code]; a
// key given by its character alone takes the scan code of the US key.
var VELDORIA_KEYPAD = [
  ['1', '2', '3', '4', '5', '6', '7', '8', '9', '0'],
  ['a', 'p', 's', 'm', 'o', 'h', 'q', 'l', 'd', 'e'],
  ['r', 'f', 'y', 'n', '?', '#', ['\u232b', 8, 14], ['Enter', 13, 28]],
];

function veldoriaElement(id) { return document.getElementById(id); }

function veldoriaSay(text) {
  var box = veldoriaElement('message');
  if (box) {
    box.textContent = text;
    box.hidden = !text;
  }
}

if (typeof WebAssembly !== 'object') {
  veldoriaSay('This browser cannot run WebAssembly, which the game needs. ' +
              'Please open the page in a current browser.');
}

var veldoriaPage = (function() {
  var screen = veldoriaElement('screen');        // 640 x 350, the game's pixels
  var screenContext = screen.getContext('2d');
  var view = veldoriaElement('view');            // what the player sees
  var viewContext = view.getContext('2d');
  var prescaled = document.createElement('canvas');
  var prescaledContext = prescaled.getContext('2d');
  var image = screenContext.createImageData(640, 350);
  var startSeconds = (function() {
    var d = new Date();
    return d.getHours() * 3600 + d.getMinutes() * 60 + d.getSeconds() + d.getMilliseconds() / 1000;
  })();
  var startMs = performance.now();
  var wake = null;
  var channel = new MessageChannel();
  var page = {
    keys: VeldoriaKeys, audio: VeldoriaAudio, recording: '', frames: 0, firstFrameMs: null, finished: null,
    waitingForKey: false,
  };

  // The largest 4:3 rectangle in w x h, as the desktop's Letterbox.
  function letterbox(w, h) {
    if (w * 3 > h * 4) return {w: Math.min(w, Math.floor((h * 4 + 1) / 3)), h: h};
    return {w: w, h: Math.min(h, Math.floor((w * 3 + 2) / 4))};
  }

  // Sharp scaling: whole-number nearest-neighbour steps to a picture just
  // larger than the target, then one smooth step down to it.
  function draw() {
    var box = veldoriaElement('stage');
    var ratio = window.devicePixelRatio || 1;
    var fit = letterbox(Math.max(1, box.clientWidth), Math.max(1, box.clientHeight));
    var w = Math.max(1, Math.round(fit.w * ratio)), h = Math.max(1, Math.round(fit.h * ratio));
    if (view.width !== w || view.height !== h) {
      view.width = w;
      view.height = h;
    }
    view.style.width = fit.w + 'px';
    view.style.height = fit.h + 'px';
    var sx = Math.max(1, Math.ceil(w / 640)), sy = Math.max(1, Math.ceil(h / 350));
    if (prescaled.width !== 640 * sx || prescaled.height !== 350 * sy) {
      prescaled.width = 640 * sx;
      prescaled.height = 350 * sy;
    }
    prescaledContext.imageSmoothingEnabled = false;
    prescaledContext.drawImage(screen, 0, 0, prescaled.width, prescaled.height);
    viewContext.imageSmoothingEnabled = true;
    viewContext.imageSmoothingQuality = 'high';
    viewContext.drawImage(prescaled, 0, 0, w, h);
  }

  page.secondsOfDay = function() {
    return startSeconds + (performance.now() - startMs) / 1000;
  };
  page.present = function(rgba) {
    image.data.set(rgba);
    screenContext.putImageData(image, 0, 0);
    if (page.frames++ === 0) page.firstFrameMs = performance.now();
    draw();
  };
  // The game sleeps for ms, or until a key comes.  A sleep of 0 only lets
  // the browser run (a message, not a timer, so it is not slowed down).
  page.sleep = function(ms, forKey, wakeUp) {
    var done = false, timer = null;
    page.waitingForKey = forKey;
    function finish() {
      if (done) return;
      done = true;
      page.waitingForKey = false;
      if (timer !== null) clearTimeout(timer);
      wake = null;
      wakeUp();
    }
    wake = finish;
    if (forKey) VeldoriaStorage.settle();
    if (ms <= 0) {
      channel.port1.onmessage = finish;
      channel.port2.postMessage(0);
    } else {
      timer = setTimeout(finish, ms);
    }
  };
  page.ended = function(status) {
    page.finished = status;
    VeldoriaStorage.flush();
    veldoriaSay(status === 0 ? 'The game has ended. Reload the page to play again.'
                             : 'The game stopped with an error. Reload the page to play again.');
  };
  // A key for the game, from the keyboard or the keypad.
  page.press = function(ch, scan) {
    VeldoriaAudio.start();
    VeldoriaKeys.push(ch, scan);
    if (wake) wake();
  };

  // The picture follows its box: the window, full screen, a message shown.
  if (window.ResizeObserver) new ResizeObserver(draw).observe(veldoriaElement('stage'));
  window.addEventListener('resize', draw);
  document.addEventListener('fullscreenchange', draw);
  return page;
})();

function veldoriaToggleFullscreen() {
  if (document.fullscreenElement) {
    document.exitFullscreen();
  } else if (document.documentElement.requestFullscreen) {
    document.documentElement.requestFullscreen().catch(function() {});
  }
}

document.addEventListener('keydown', function(event) {
  if (event.code === 'F11' && !event.ctrlKey && !event.altKey && !event.metaKey) {
    event.preventDefault();
    if (!event.repeat) veldoriaToggleFullscreen();
    return;
  }
  if (event.target && event.target.tagName === 'INPUT') return;
  var key = VeldoriaKeys.fromEvent(event);
  if (!key) {
    VeldoriaAudio.start();
    return;
  }
  event.preventDefault();
  veldoriaPage.press(key[0], key[1]);
});
// Some browsers (iOS Safari) let sound start only at the end of a touch or
// at a click, others already when it begins: every one of them starts it.
['pointerdown', 'touchend', 'click'].forEach(function(type) {
  document.addEventListener(type, function() { VeldoriaAudio.start(); });
});
