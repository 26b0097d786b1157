// The page's side of the web host and the web program: every function of
// library.js, called from C++, declared here and nowhere else.  Only
// veldoria_web_wait sleeps (it is an ASYNCIFY import); the others return at
// once.
#pragma once

#include <cstddef>
#include <cstdint>

extern "C" {
// Local time of day in seconds, read once at start and carried forward by
// the browser's monotonic clock (may run past a day); the game's holds are
// its own (frontend/web/page_hold.h).
double veldoria_web_seconds_of_day();
// Yield to the browser for up to ms milliseconds (less than 0: no limit), or
// until a key comes; forKey: the game is waiting for a key (the page's tests
// watch for it).
void veldoria_web_wait(int ms, int forKey);
// Draw the game's screen, width x height RGBA pixels, on the canvas.
void veldoria_web_present(const std::uint8_t* rgba, int width, int height);
// Queue a square-wave tone of hertz for seconds.
void veldoria_web_tone(int hertz, double seconds);
// What the game waits for (0 nothing, 1 any key, 2 some keys, 3 a city) and
// which keys of the keypad to light: a '1' or '0' for each, in its order.
void veldoria_web_waiting(int kind, const char* lit);
// The line about the city under the pointer (empty: none) and the outline
// of its neighbours to draw over the picture (width x height RGBA, the
// screen's size, transparent elsewhere; null: none).
void veldoria_web_city_line(const char* text, const std::uint8_t* overlay, int width, int height);
// Where the picture and the keypad go in the page's view, whenever that
// changes (shared::View's layout).
void veldoria_web_layout(const int* view);
// The gamepad's pointer, whenever it changes (shared::Pointer's layout).
void veldoria_web_pointer(const double* pointer);
// What the game's screen says now, one line a row (see SpokenText): the
// page's live text.
void veldoria_web_screen_text(const char* text);
// The settings of this run, in the settings file's words (scale, palette,
// keypad) and numbers (volume 0 to 100, mute and gamepad 0 or 1), and the
// 16 colours of the palette chosen (0xRRGGBB).
void veldoria_web_settings(const char* scale, const char* palette, int volume, int mute,
                           const char* keypad, int gamepad, const std::uint32_t* colours);
// What the recording gained since the last call (at the first, its header
// and starting clock): the page keeps the recording, for its download and
// watch, by adding each part to what it has.
void veldoria_web_recording(const char* text, std::size_t length);
// Say this to the player in the page's message (a problem with the game's
// files), and on the console.
void veldoria_web_notice(const char* text);
// The game is over: status 0 it ended, 1 it failed.
void veldoria_web_ended(int status);
// Open the chronicle's view as soon as the game sleeps (after a game's
// scoreboard); that sleep lasts until the player closes it.
void veldoria_web_chronicle_show();
// The game stands at the hand-over screen of faction (1 to 4) in a game
// played by hand-over, and link ("#game=DATA") sends it on from there; the
// page shows its box.  Faction 0 (link ""): it has left that screen.
void veldoria_web_hand_over_due(const char* link, int faction);
// The game sent to this visit is open and plays on; warning: an earlier
// turn than the kept hand-over's changed, or "".
void veldoria_web_hand_over_opened(const char* warning);
// The game sent to this visit is refused, and why: the page goes back to
// the player's own game.
void veldoria_web_hand_over_refused(const char* why);
// The options of the page's address as lines of the settings file
// ("palette = accessible"), copied into buffer (at most size bytes with the
// closing 0); returns the length they need.
int veldoria_web_options(char* buffer, int size);
}
