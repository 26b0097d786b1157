// The host of a scripted player: the headless host's virtual clock, with the
// keys asked of a strategy instead of read from a script, and every key the
// game takes written down as a script line that replays the game exactly.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/game.h"
#include "platform/headless/headless_host.h"

namespace veldoria::autoplay {

// Whether the game waits for a key (READKEY, GETKEY, ANYKEY) or only looks
// whether one is waiting (POLLKEY between the watched turns, the closing
// picture).
enum class Read { Wait, Poll };

// A key the player presses, after thinking for some ticks.  The clock runs
// through the thinking time while the game waits; at a poll it is ignored,
// because a polling game does not wait.
struct KeyPress {
    KeyEvent key;
    std::uint32_t thinkTicks = 0;
};

// Chooses the player's keys by looking at the game as it stands.
class Strategy {
  public:
    virtual ~Strategy() = default;
    // The next key.  Nothing at a wait means the player stops and the run
    // ends there; nothing at a poll means no key is pressed.
    virtual std::optional<KeyPress> Next(const Game& game, Read read) = 0;
};

// The clock behaves exactly as on the headless host: it moves only when the
// game waits, one tick per WaitForTick.  Keys are recorded as "at TICK key X"
// at the tick the game takes them, chosen so that a replay on the headless
// host hands every key to the same read:
//  - on replay all keys of one tick enter the keyboard buffer together when
//    the clock reaches that tick, and any read takes them in order (a flush
//    or a poll too);
//  - so a key may be given at the present tick only while every read since
//    the clock last moved has taken a key; after a read that found nothing
//    (a flush, an empty poll) a waiting read first lets the clock run one
//    tick, and a poll gets no key until the clock has moved.
class RecordingHost : public HeadlessHost {
  public:
    // The script's clock line shows clockText when it reads back as
    // startTicks, else the tick's own time of day.
    RecordingHost(std::uint32_t startTicks, Strategy& strategy, const std::string& clockText = "");

    // The game whose state the strategy looks at; must be set before it runs.
    void Attach(const Game& game) { game_ = &game; }
    // End the run (ScriptEnded) once this many ticks have passed in total.
    void StopAfterTicks(std::uint64_t ticks) { maxTicks_ = ticks; }

    std::uint32_t Ticks() override { return ticks_; }
    void WaitForTick() override { Advance(1); }
    std::optional<KeyEvent> TakeKey(KeyRead how) override;

    // A head line after the clock line (who plays), before any key.
    void Directive(const std::string& line) { script_ += line + "\n"; }
    // The script so far: the clock line, then one "at TICK key X" a key.
    const std::string& script() const { return script_; }
    // Keys recorded so far.
    std::uint64_t keys() const { return keys_; }

  private:
    void Advance(std::uint32_t ticks);
    void Record(KeyEvent key);

    Strategy& strategy_;
    const Game* game_ = nullptr;
    std::uint32_t ticks_;
    // A read since the clock last moved came back empty: no key may be
    // given at this tick any more.
    bool readFoundNothing_ = false;
    std::uint64_t maxTicks_ = 0;  // 0: no limit
    std::string script_;
    std::uint64_t keys_ = 0;
};

}  // namespace veldoria::autoplay
