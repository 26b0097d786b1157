// Key scripts of the headless host: one directive a line.
//   clock HH:MM:SS.ss   set the virtual clock
//   key X               a key (a character, or Enter, Esc, Up, Down, Left,
//                       Right, F1..F10, ...) pressed when the game next reads
//                       the keyboard
//   at TICK key X       a key pressed when the clock reaches TICK
//   poll N key X        a key pressed at the game's Nth look at the keyboard
//                       with POLLKEY (counted from 1 since the run began),
//                       for keys taken while the clock stands still
//   type TEXT           the characters of TEXT, each a key
//   wait N              N ticks pass before the next key
//   players LIST        a head line: the factions people play (the comma
//                       list of --players), before the first key, at most
//                       once; the runner checks the list
//   carry NAME ...      a file the recording's run began with (its head
//                       only: see platform/carried_files.h)
//   uncarried NAME      the run read that file other than the recording
//                       carries it (another game changed it in the folder)
//   handover ID         a head line after `players`, before the first key,
//                       at most once: the game is played by hand-over, ID
//                       (16 lowercase hex digits, not all zero) its id
//   next FACTION CHECK  the last line of a hand-over: the faction whose turn
//                       comes next, and the FNV-1a 64 of every byte before
//                       the line (16 lowercase hex digits); only blank
//                       lines may follow it
//   # ...               a comment
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/carried_files.h"
#include "platform/host.h"

namespace veldoria {

struct ScriptStep {
    enum Kind {
        Clock,
        Key,
        KeyAt,
        KeyAtPoll,
        Wait,
        Players,
        Carry,
        Uncarried,
        HandOver,
        Next
    } kind = Key;
    KeyEvent key{};
    // Clock: ticks since midnight; KeyAt: the tick; KeyAtPoll: the poll's
    // number; Wait: how many ticks; Next: the faction whose turn comes, 1..4.
    std::uint32_t ticks = 0;
    // HandOver: the game's id; Next: the check its line gives.
    std::uint64_t id = 0;
    std::uint64_t line = 0;  // where it stands in the script, from 1
    std::string text;        // Players: the list as the line gives it
    // Carry: the file carried, none for `carry none`; Uncarried: the file
    // named, without its bytes.
    std::shared_ptr<const CarriedFile> carried;
};

// A malformed script line, naming the line.
struct ScriptError : std::runtime_error {
    ScriptError(std::uint64_t line, const std::string& what)
        : std::runtime_error("line " + std::to_string(line) + ": " + what), line(line) {}
    std::uint64_t line;
};

// A piece of a script for a message: at most 60 characters in single
// quotes, "..." behind when it was longer, and every byte that is no
// printable ASCII character written as \xNN, so a message is short and
// never carries control bytes.
std::string QuoteForMessage(std::string_view text);

// Parse a whole script; throws ScriptError on the first malformed line.
std::vector<ScriptStep> ParseScript(std::string_view text);

// Whether the script is a recording that carries the files its run began
// with (a carry line, `carry none` included): it replays with those files in
// place of whatever the folder holds.
bool CarriesFiles(const std::vector<ScriptStep>& steps);
// The files it carries, in the order of its lines.
std::vector<CarriedFile> CarriedFiles(const std::vector<ScriptStep>& steps);

// A game's id or a check as the scripts write it: 16 lowercase hex digits.
std::string HexWord(std::uint64_t value);
// The value of 16 lowercase hex digits, or nothing for any other text.
std::optional<std::uint64_t> ParseHexWord(std::string_view text);

// HH:MM:SS.ss as clock ticks since midnight, exactly as documented in HACKING.md.
std::optional<std::uint32_t> ParseClock(std::string_view text);

// The key event of a key name ("A", "?", "Enter", "F1", ...), or nothing.
std::optional<KeyEvent> KeyByName(std::string_view name);

// The name a script uses for the key: the character itself, a named key
// (Enter, Space, ...) or the raw form CHAR:SCAN; KeyByName gives the same
// key back.
std::string KeyName(KeyEvent key);

// The clock line's text HH:MM:SS.ss of a tick of the day, chosen so that
// ParseClock gives exactly that tick back.
std::string ClockText(std::uint32_t ticks);

}  // namespace veldoria
