// The page's side of watching a recording (watch_library.js), called from
// the web program: the recording a link or a chosen file brought, the
// watch's begin, pause and end.  None of them sleeps.
#pragma once

extern "C" {
// The recording the page was opened to watch, copied into buffer (at most
// size bytes with the closing 0); returns the length it needs, -1 when the
// page plays a game of its own.
int veldoria_web_watch_recording(char* buffer, int size);
// The pace asked for: 0 recorded, 1 fast, 2 instant.
int veldoria_web_watch_pace();
// The watch has begun: the page hands over the orders given before
// (veldoria_web_watch_order).
void veldoria_web_watch_begins();
// The watch paused (1) or plays on (0): the page's Pause button says which.
void veldoria_web_watch_paused(int paused);
// What the watch says of itself now ("Paused", "Replaying: 42% of the
// keys", "" for nothing): the page's message and its title show it.
void veldoria_web_watch_sign(const char* sign);
// The recording is watched all the same, but the player should know why
// it may play as another game (why: a sentence without its full stop).
void veldoria_web_watch_warns(const char* why);
// The watch is over: status 0 the recording played to its end, 1 the game
// failed, 2 the recording was refused (why: what is wrong with it), 3 it
// was refused whole as it is (why: it reads a saved game it does not carry).
void veldoria_web_watched(int status, const char* why);
}
