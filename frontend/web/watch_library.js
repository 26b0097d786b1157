// The imports of the page's watch (frontend/web/watch_imports.h): each
// hands over to Veldoria.watch (watch.js).
mergeInto(LibraryManager.library, {
  veldoria_web_watch_recording: function (buffer, size) {
    var text = Veldoria.watch.text;
    if (text === null) return -1;
    return Veldoria.runtime.putText(text, buffer, size);
  },
  veldoria_web_watch_pace: function () {
    return Math.max(0, ['recorded', 'fast', 'instant'].indexOf(Veldoria.watch.pace));
  },
  veldoria_web_watch_begins: function () {
    Veldoria.watch.begins();
  },
  veldoria_web_watch_paused: function (paused) {
    Veldoria.watch.showPaused(paused !== 0);
  },
  veldoria_web_watch_sign: function (sign) {
    Veldoria.watch.showSign(Veldoria.runtime.text(sign));
  },
  veldoria_web_watch_warns: function (why) {
    Veldoria.watch.warns(Veldoria.runtime.text(why));
  },
  veldoria_web_watched: function (status, why) {
    Veldoria.watch.watched(status, Veldoria.runtime.text(why));
  },
});
