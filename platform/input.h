// Input: everything the rules ask of the machine besides drawing, built once
// on a Host.  Not only the keyboard (READKEY, GETKEY, POLLKEY ...): timing
// (WAITSECONDS, WAITTICKS), sound (TONE, BEEP), the game's files in its
// directory (FILEEXISTS, whole-or-nothing writes), the random numbers (RND,
// RESEED) and the hand-over on quitting (RUNPROGRAM).
// The rules get time only from the host's ticks, so a game is a function of
// its keys and its starting time of day.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/files.h"
#include "platform/host.h"
#include "platform/random.h"
#include "platform/screen.h"

namespace veldoria {

class Input {
  public:
    // The host shows screen whenever the game waits; files live in dir.
    Input(Host& host, const Screen& screen, std::filesystem::path dir = ".");

    // What the next key read waits for, told to the host while it reads:
    // prompts for a city number say City first, number entries say Keys of
    // the digits and Enter.  GETKEY says Keys of its valid characters and
    // ANYKEY AnyKey by themselves; a READKEY nobody described waits for
    // AnyKey.  Each read ends the description.
    void Expect(KeyWait wait) { next_ = std::move(wait); }
    // The keys the game looks for at its polls between reads ("" for none).
    void Listen(std::string keys);
    // A city number; the digits of a number and Enter.
    static KeyWait CityNumber() { return {KeyWait::Kind::City, ""}; }
    static KeyWait Digits() { return {KeyWait::Kind::Keys, "0123456789\r"}; }

    // Wait for a key.  Character 224 reports 0; the keypad centre reports
    // character 0 with scan code 255.
    KeyEvent READKEY();
    // Wait for a key whose character, with a..z made capitals, is in valid,
    // and return that character.  Keys with character 0 are ignored; an empty
    // valid accepts any key with a character.
    char GETKEY(std::string_view valid);
    // Wait for one keystroke and discard it.  It waits for AnyKey, with the
    // handOver of a wait given by Expect before it.
    void ANYKEY();
    // At once: "" when no key waits, else the waiting key's character; a key
    // without one gives character 0 followed by its scan code.
    std::string POLLKEY();
    // Discard every waiting key.
    void FLUSHKEYS();

    // Wait until the tick counter has changed n x 18 times.
    void WAITSECONDS(int n);
    // Wait until the tick counter has changed n times.
    void WAITTICKS(int n);

    // A tone of frequency hertz for duration ticks.  The caller decides
    // whether sound is on.
    void TONE(int frequency, float duration);
    // The warning beep, whatever the sound setting.
    void BEEP();

    // -1 when the file can be opened for reading, 0 otherwise.
    int FILEEXISTS(std::string_view name) const;
    // What stands under the name: nothing, a readable file, or something
    // that exists but cannot be read (and must be left as it is).
    files::Entry Probe(std::string_view name) const;
    // The whole file, or nothing when it cannot be read or holds more than
    // limit bytes.
    std::optional<std::string> ReadFile(std::string_view name, std::size_t limit) const;
    // The whole file, or why it could not be had.
    files::ReadResult Read(std::string_view name, std::size_t limit) const;
    // Write the file whole or not at all: a temporary file in the same
    // directory, flushed, renamed over the old one.  False on any failure,
    // and then the old file is as it was.  The new file keeps the
    // permissions of the one it replaces, or takes those of modeOf.
    bool WriteFile(std::string_view name, std::string_view content) const;
    bool WriteFile(std::string_view name, std::string_view content, std::string_view modeOf) const;
    // Delete what writes of the files left behind when the game was killed
    // part way.
    void RemoveLeftovers(std::string_view name) const;
    void RemoveLeftovers(const std::vector<std::string>& names) const;
    // Hold the lock of the game's files while one of them is read, changed and
    // written back.  Tried for the patience (3 seconds unless set); when it
    // is not held, the update must leave the files as they are.
    files::UpdateLock LockFiles() const;
    void SetLockPatience(std::chrono::milliseconds patience) { lockPatience_ = patience; }
    // Delete the file; false when it could not be deleted.
    bool DeleteFile(std::string_view name) const;
    // Where a file of the game's directory lives.
    std::filesystem::path PathOf(std::string_view name) const;
    // The game's files live in dir from now on (a resumed game, replayed in
    // a scratch copy of its files, goes on in its own folder).
    void MoveTo(std::filesystem::path dir) { dir_ = std::move(dir); }

    // The random generator and its two reseeds from the clock (from the game
    // itself when the generator follows a game played by hand-over).
    double RND() { return random_.RND(); }
    int RandomBelow(int n) { return random_.Below(n); }
    void RESEED();
    void ReseedFromTimer();
    Random& random() { return random_; }
    const Random& random() const { return random_; }

    // The hand-over on quitting: the game never runs another program.  When
    // name is a PCX picture it is shown as a closing screen until a key or
    // about 3 seconds; then the game ends.
    void RUNPROGRAM(std::string_view name, class Display& display);

    Host& host() { return host_; }
    std::uint32_t Ticks() const { return host_.Ticks(); }

  private:
    void WaitOneTick();
    KeyEvent ReadKey(const KeyWait& wait);
    KeyWait Idle() const;

    Host& host_;
    const Screen& screen_;
    std::filesystem::path dir_;
    Random random_;
    std::optional<KeyWait> next_;
    std::string listen_;
    std::chrono::milliseconds lockPatience_{3000};
};

}  // namespace veldoria
