// The PC speaker in WebAudio: square-wave tones played one after the other,
// each exactly as long as the game asked, with short gain ramps at both
// edges so no tone starts or ends with a click.  Browsers allow sound only
// after a gesture: the context is made at the first key or touch, and tones
// before it are not heard.  The volume (0 to 100) and the mute switch are
// the player's settings.
Veldoria.audio = (function () {
  var ramp = 0.0015; // seconds of each edge ramp
  var loudness = 0.15; // of a full-scale square wave
  var maxQueued = 4.0; // seconds of sound queued at most, as the desktop
  var context = null;
  var output = null; // gain node: the volume and the mute switch
  var nextStart = 0;
  var muted = false;
  var volume = 100;
  var sounded = 0; // tones scheduled, for the page's tests

  function level() {
    return muted ? 0 : volume / 100;
  }

  function start() {
    if (context) {
      if (context.state === 'suspended') context.resume();
      return;
    }
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    context = new Context();
    output = context.createGain();
    output.gain.value = level();
    output.connect(context.destination);
  }

  function tone(hertz, seconds) {
    if (!context || !(seconds > 0)) return;
    var now = context.currentTime;
    var at = Math.max(now, nextStart);
    if (at - now > maxQueued) return;
    nextStart = at + seconds;
    // A frequency the output cannot carry is a silence of the same length.
    if (hertz <= 0 || hertz >= context.sampleRate / 2) return;
    var osc = context.createOscillator();
    var gain = context.createGain();
    osc.type = 'square';
    osc.frequency.value = hertz;
    var edge = Math.min(ramp, seconds / 2);
    gain.gain.setValueAtTime(0, at);
    gain.gain.linearRampToValueAtTime(loudness, at + edge);
    gain.gain.setValueAtTime(loudness, at + seconds - edge);
    gain.gain.linearRampToValueAtTime(0, at + seconds);
    osc.connect(gain);
    gain.connect(output);
    osc.start(at);
    osc.stop(at + seconds);
    sounded++;
  }

  return {
    start: start,
    tone: tone,
    setMuted: function (on) {
      muted = on;
      if (output) output.gain.value = level();
    },
    setVolume: function (percent) {
      volume = Math.max(0, Math.min(100, percent));
      if (output) output.gain.value = level();
    },
    muted: function () {
      return muted;
    },
    volume: function () {
      return volume;
    },
    gain: function () {
      return output ? output.gain.value : level();
    },
    state: function () {
      return context ? context.state : 'none';
    },
    sounded: function () {
      return sounded;
    },
  };
})();
