// The page's messages: one short notice at a time, laid over the top of the
// picture (the picture never shrinks for it), read out by screen readers,
// gone after a few seconds or at the player's next action (a key, a tap, a
// click, a gamepad button), whichever comes first.  Every part of the page
// says things through Veldoria.message (also Veldoria.page.message):
//
//   Veldoria.message('There is no score table yet.');
//   Veldoria.message('The game has ended.', {lasting: true});
//   Veldoria.message('');   // takes the message away now
//
// Options: seconds, how long it stays (6 by default); lasting, it stays
// until another message replaces it (the next action does not take it).
// Once it has gone no timer is left running.
Veldoria.message = (function () {
  var shownSeconds = 6;
  // An action this soon after a message does not take it away: the key or
  // tap was on its way before the message could be read.
  var graceMs = 1000;
  var fadeMs = 400; // as #message's transition in style.css
  var box = null,
    timer = null,
    shownAt = 0,
    lasting = false;

  function element() {
    if (!box) box = document.getElementById('message');
    return box;
  }

  function stopTimer() {
    if (timer !== null) clearTimeout(timer);
    timer = null;
  }

  // Fade the message out, then empty it.  The box itself always stays in
  // the page (a live region that appears with its text is often not read
  // out); empty, it says nothing and shows nothing.
  function fade() {
    var b = element();
    stopTimer();
    if (!b || !b.classList.contains('shown')) return;
    b.classList.remove('shown');
    timer = setTimeout(function () {
      timer = null;
      b.textContent = '';
    }, fadeMs);
  }

  function message(text, options) {
    var b = element();
    if (!b) return;
    stopTimer();
    if (!text) {
      fade();
      return;
    }
    options = options || {};
    lasting = !!options.lasting;
    shownAt = performance.now();
    b.textContent = text;
    b.classList.add('shown');
    if (!lasting) {
      var seconds = options.seconds > 0 ? options.seconds : shownSeconds;
      timer = setTimeout(fade, seconds * 1000);
    }
  }

  // The player did something: a message they have had time to see goes.
  message.actionTaken = function () {
    var b = element();
    if (!b || lasting || !b.classList.contains('shown')) return;
    if (performance.now() - shownAt < graceMs) return;
    fade();
  };
  // The text of a lasting message shown now ('' for none): a view laid over
  // the page's foot puts it away and shows it again when it closes.
  message.lastingText = function () {
    return lasting ? message.text() : '';
  };
  // The text shown now ('' for none).
  message.text = function () {
    var b = element();
    return b && b.classList.contains('shown') ? b.textContent : '';
  };

  ['keydown', 'pointerdown'].forEach(function (type) {
    document.addEventListener(type, message.actionTaken, true);
  });
  return message;
})();
