// The host of tests, tools and benchmarks: a virtual clock that moves only
// when the game waits, scripted keys, no drawing, tones counted.  A run is
// therefore exact and repeatable.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host.h"
#include "platform/key_script.h"

namespace veldoria {

// Thrown when the game waits for a key and the script has none left, or when
// the clock has run past the limit set for the run.
struct ScriptEnded {};

// Thrown when the game has looked at the keyboard too many times in a row
// while the clock stood still: a game watched fast that never ends would
// otherwise run for ever, as no tick limit can stop a clock that never moves.
struct ClockStoodStill {
    std::uint64_t polls = 0;  // the looks at the keyboard counted
};

class HeadlessHost : public Host {
  public:
    explicit HeadlessHost(std::uint32_t startTicks = 0);

    std::uint32_t Ticks() override;
    void WaitForTick() override;
    std::optional<KeyEvent> TakeKey(KeyRead how) override;
    void Present(const Screen&) override {}
    void Sound(int hertz, double ticks) override;
    void Beep() override;
    // Kept, each once, for the runner to name on standard error.
    void FileProblem(const std::string& text) override;

    // Queue script steps; keys are handed out in order.
    void Load(const std::vector<ScriptStep>& steps);
    // One key, pressed when the game next reads the keyboard.
    void Press(KeyEvent key);
    // Stop the run (ScriptEnded) once this many ticks have passed in total.
    void LimitTicks(std::uint64_t ticks) { tickLimit_ = ticks; }
    // Stop the run (ClockStoodStill) at the game's look at the keyboard after
    // polls in a row without a tick passing or a key taken; 0: no limit.
    void LimitStillPolls(std::uint64_t polls) { stillLimit_ = polls; }
    // Keep a line for every tone and beep from now on (off by default, so
    // long runs keep no growing log).
    void KeepSoundLog() { keepSounds_ = true; }
    // The sounds kept, one line each: the ticks passed when the game sounded
    // it, "tone" or "beep", the frequency in hertz and the length in ticks,
    // e.g. "12 tone 100 0.5".
    const std::string& SoundLog() const { return soundLog_; }
    // Whether a key of the script is still to be taken (in the buffer, or
    // pressed later), and how often the game has looked at the keyboard with
    // POLLKEY: where a replay stands when it hands the game on.
    bool KeysLeft() const;
    std::uint64_t Polls() const { return polls_; }
    // Go on from where another host left the game: its clock at tick and its
    // looks at the keyboard counted to polls.
    void GoOnFrom(std::uint32_t tick, std::uint64_t polls);

    std::vector<std::string> fileProblems;  // what FileProblem was told, each once
    std::uint64_t tones = 0;
    std::uint64_t beeps = 0;
    std::uint64_t ticksPassed = 0;  // ticks the game has waited, in total
    int lastFrequency = 0;

  private:
    void Advance(std::uint32_t ticks);
    // Apply clock and wait steps that stand before the next key.
    void ApplyPendingSteps();
    // Apply the clock steps that follow a key at once, so a clock set after
    // a key holds while the game works on that key.
    void ApplyClockSteps();
    // Move the "at" keys due at the present tick into the buffer.
    void PressTimedKeys();

    std::uint32_t ticks_;
    std::deque<ScriptStep> steps_;
    std::vector<ScriptStep> timed_;  // "at TICK" keys not yet pressed
    std::deque<ScriptStep> polled_;  // "poll N" keys not yet pressed, in order
    std::uint64_t polls_ = 0;        // the game's looks at the keyboard with POLLKEY
    std::deque<KeyEvent> buffer_;    // keys pressed and waiting
    std::uint64_t tickLimit_ = 0;    // 0: no limit
    std::uint64_t stillLimit_ = 0;   // 0: no limit
    std::uint64_t stillPolls_ = 0;   // polls since a tick passed or a key was taken
    bool keepSounds_ = false;
    std::string soundLog_;
};

}  // namespace veldoria
