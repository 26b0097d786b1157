// Files > New game with friends: a small dialog that asks which factions
// people play at this device (the one a person always plays is ticked and
// fixed; the computer plays the others), then starts that game.  The game
// checks the list (veldoria_web_check_players) and takes it from the
// page's address, ?players=olympians,titans, as it takes a link's; so the
// new game is the page opened again with that address, and a reload plays
// the same kind of game.  The factions' names and colours are the game's
// (Veldoria.tables.factions).  Its box "We play on different devices"
// makes it a game played by hand-over: &handover in the address, and each
// person's turn is sent on as a link (handover.js).
Veldoria.friends = (function () {
  var element = Veldoria.element;
  var dialog = element('friends');
  var choices = element('friends-factions');
  var why = element('friends-why');
  var apart = element('friends-handover');
  var factions = Veldoria.tables.factions;
  var boxes = [];

  // One box a faction, in the faction's colour as the palette shows it.
  factions.forEach(function (faction) {
    var label = document.createElement('label');
    var box = document.createElement('input');
    box.type = 'checkbox';
    box.value = faction.key;
    if (faction.always) {
      box.checked = true;
      box.disabled = true;
    }
    var swatch = document.createElement('span');
    swatch.className = 'swatch';
    swatch.dataset.colour = faction.colour;
    var name = document.createElement('span');
    name.textContent = faction.name + (faction.always ? ' (always)' : '');
    label.appendChild(box);
    label.appendChild(swatch);
    label.appendChild(name);
    choices.appendChild(label);
    boxes.push(box);
  });

  function paint() {
    var setup = Veldoria.page.setup;
    Array.prototype.forEach.call(choices.querySelectorAll('.swatch'), function (swatch) {
      swatch.style.background = setup ? setup.colours[Number(swatch.dataset.colour)] : '';
    });
  }

  // The list of the factions ticked, in the game's words ("olympians,titans").
  function list() {
    return boxes
      .filter(function (box) {
        return box.checked;
      })
      .map(function (box) {
        return box.value;
      })
      .join(',');
  }

  // Why the game refuses the list, or '' when it takes it.
  function refusal(text) {
    if (!Module.calledRun) return 'the game has not started yet; try again in a moment';
    return Veldoria.runtime.withTexts([text], function (at) {
      return Veldoria.runtime.withSpace(512, function (space) {
        return Module._veldoria_web_check_players(at, space, 512) === 1
          ? ''
          : Veldoria.runtime.text(space);
      });
    });
  }

  function open() {
    // The people of the game being played, or none ticked.
    var options = new URLSearchParams(window.location.search);
    var now = options.get('players');
    var named = now ? now.split(',') : [];
    apart.checked = options.has('handover');
    boxes.forEach(function (box) {
      if (!box.disabled) box.checked = named.indexOf(box.value) >= 0;
    });
    why.textContent = '';
    paint();
    dialog.showModal();
    var first = boxes.filter(function (box) {
      return !box.disabled;
    })[0];
    if (first) first.focus();
  }

  // The new game: this page opened again with the list in its address (a
  // watch's recording left behind).
  function start() {
    var text = list();
    var refused = refusal(text);
    if (!refused && apart.checked && text.indexOf(',') < 0)
      refused = 'a game sent on from device to device needs two people or more';
    if (refused) {
      why.textContent = 'The game refuses these players: ' + refused + '.';
      return;
    }
    var url = new URL(window.location.href);
    url.searchParams.set('players', text);
    url.searchParams.delete('handover');
    // A bare &handover, as the game's option reads.
    if (apart.checked) url.search += '&handover';
    url.hash = '';
    dialog.close();
    window.location.assign(url.href);
  }

  element('new-friends').addEventListener('click', open);
  element('friends-start').addEventListener('click', start);
  element('friends-cancel').addEventListener('click', function () {
    dialog.close();
  });
  return {open: open, list: list};
})();
