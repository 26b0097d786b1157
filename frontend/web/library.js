// The imports of the web host (frontend/web/imports.h): each hands over to
// the page's namespace, Veldoria (its page and audio).  Only
// veldoria_web_wait sleeps; the game resumes when its time is up or a key
// comes, whichever is first.
mergeInto(LibraryManager.library, {
  veldoria_web_seconds_of_day: function () {
    return Veldoria.page.realSeconds();
  },
  veldoria_web_wait__deps: ['$Asyncify'],
  veldoria_web_wait: function (ms, forKey) {
    return Asyncify.handleSleep(function (wakeUp) {
      Veldoria.page.sleep(ms, forKey !== 0, wakeUp);
    });
  },
  veldoria_web_present: function (rgba, width, height) {
    Veldoria.page.present(Veldoria.runtime.bytes(rgba, width * height * 4), width, height);
  },
  veldoria_web_tone: function (hertz, seconds) {
    Veldoria.audio.tone(hertz, seconds);
  },
  veldoria_web_waiting: function (kind, lit) {
    Veldoria.page.waiting(kind, Veldoria.runtime.text(lit));
  },
  veldoria_web_city_line: function (text, overlay, width, height) {
    Veldoria.page.cityLine(
      Veldoria.runtime.text(text),
      overlay ? Veldoria.runtime.bytes(overlay, width * height * 4) : null,
      width,
      height
    );
  },
  veldoria_web_layout: function (view) {
    Veldoria.page.layout(view);
  },
  veldoria_web_pointer: function (pointer) {
    Veldoria.page.pointer(pointer);
  },
  veldoria_web_screen_text: function (text) {
    Veldoria.page.screenText(Veldoria.runtime.text(text));
  },
  veldoria_web_settings: function (scale, palette, volume, mute, keypad, gamepad, colours) {
    var hex = [];
    var words = Veldoria.runtime.words(colours, 16);
    for (var i = 0; i < 16; i++) {
      hex.push('#' + ('00000' + words[i].toString(16).toUpperCase()).slice(-6));
    }
    var names = [];
    for (var n = 0, name; (name = Module._veldoria_web_palette_name(n)) !== 0; n++) {
      names.push(Veldoria.runtime.text(name));
    }
    Veldoria.page.settings({
      scale: Veldoria.runtime.text(scale),
      palette: Veldoria.runtime.text(palette),
      volume: volume,
      mute: mute !== 0,
      keypad: Veldoria.runtime.text(keypad),
      gamepad: gamepad !== 0,
      colours: hex,
      palettes: names,
    });
  },
  veldoria_web_recording: function (text, length) {
    Veldoria.page.recording += Veldoria.runtime.text(text, length);
    Veldoria.kept.recorded(Veldoria.page.recording);
  },
  veldoria_web_hand_over_due: function (link, faction) {
    Veldoria.handOver.due(Veldoria.runtime.text(link), faction);
  },
  veldoria_web_hand_over_opened: function (warning) {
    Veldoria.handOver.opened(Veldoria.runtime.text(warning));
  },
  veldoria_web_hand_over_refused: function (why) {
    Veldoria.handOver.refused(Veldoria.runtime.text(why));
  },
  veldoria_web_options: function (buffer, size) {
    var text = Veldoria.page.options();
    return Veldoria.runtime.putText(text, buffer, size);
  },
  veldoria_web_notice: function (text) {
    var said = Veldoria.runtime.text(text);
    console.error('veldoria: ' + said);
    Veldoria.message(said, {seconds: 12});
  },
  veldoria_web_ended: function (status) {
    Veldoria.page.ended(status);
  },
  veldoria_web_chronicle_show: function () {
    Veldoria.chronicle.showSoon();
  },
  // The game's fsync, in place of emscripten's: it waits while the storage
  // writes the file (storage.js) and fails with EIO when that write failed,
  // so the game reports it as it does a full disk.  Emscripten's own loses
  // the error and reports every fsync as done.
  fd_sync__deps: ['$Asyncify', '$SYSCALLS'],
  fd_sync__sig: 'ii',
  fd_sync: function (fd) {
    var stream;
    try {
      stream = SYSCALLS.getStreamFromFD(fd);
    } catch (e) {
      return {{{ cDefine('EBADF') }}};
    }
    return Asyncify.handleSleep(function (wakeUp) {
      var mount = stream.node.mount;
      if (!mount.type.syncfs) {
        wakeUp(0);
        return;
      }
      mount.type.syncfs(mount, false, function (err) {
        wakeUp(err ? {{{ cDefine('EIO') }}} : 0);
      });
    });
  },
});
