// The page's side of watching a recording (watch_library.js), called from
// the web program: the recording a link or a chosen file brought, the
// turns' ends, and the end of the watch.  None of them sleeps.
#pragma once

extern "C" {
// The recording the page was opened to watch, copied into buffer (at most
// size bytes with the closing 0); returns the length it needs, -1 when the
// page plays a game of its own.
int veldoria_web_replay(char* buffer, int size);
// The pace asked for: 0 recorded, 1 fast, 2 instant.
int veldoria_web_replay_pace();
// A turn of the watched game ended: 1 when the page pauses here (N asked
// for one turn), else 0.
int veldoria_web_watch_turn();
// The watch is over: status 0 the recording played to its end, 1 the game
// failed, 2 the recording was refused (why: what is wrong with it).
void veldoria_web_watched(int status, const char* why);
}
