// What a key costs the page's copy of the recording, early and late in a
// long game: the web game sends the page only the line each key added
// (RecordingTail), and the page adds it to the text it keeps.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "frontend/recorder.h"

namespace veldoria {
namespace {

constexpr int kGameKeys = 10000;
constexpr int kWindow = 1000;

// The game's keys: digits, Enter and letters, some taken at a clock tick and
// some at a poll of the keyboard, as a real game mixes them.  The clock and
// the polls keep the same number of digits through the game (a day's clock
// starts at about a million ticks), so a late key's line is as long as an
// early one's and only the game's length differs.
KeyEvent KeyOf(int n) {
    static constexpr KeyEvent kKeys[] = {{'7', 8}, {'\r', 28}, {'y', 21}, {'3', 4}, {'n', 49}};
    return kKeys[n % 5];
}
KeyStamp StampOf(int n) {
    const auto tick = static_cast<std::uint32_t>(1000000 + 9 * n);
    const auto poll = static_cast<std::uint64_t>(10000000 + 40 * n);
    return n % 3 == 0 ? KeyStamp{tick, poll} : KeyStamp{tick, 0};
}

// Arg: the first of kWindow keys timed in a game of kGameKeys keys (0: the
// game's first keys, 9000: its last).  Each iteration plays the whole game's
// recording; for each key of the window what the page is sent is timed: its
// part taken from the recording and copied, as the page's UTF8ToString
// copies what it is sent.  The time shown is that of the window's kWindow
// keys, each with one read of the clock.  The recording's own growth is not
// timed: it is the same on every host, and a fresh recording's buffer each
// iteration would pay the system's first touch of its pages, more for a
// longer one, which the game pays once.  bytes_sent_per_key: what crossed
// to the page a key in the window.
void BM_RecordingKeySent(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const int first = static_cast<int>(state.range(0));
    std::uint64_t sent = 0;
    for (auto _ : state) {
        Recording recording(1000000);
        RecordingTail tail;
        benchmark::DoNotOptimize(std::string(tail.Added(recording)));
        for (int n = 0; n < first; ++n) {
            recording.Key(StampOf(n), KeyOf(n));
            benchmark::DoNotOptimize(std::string(tail.Added(recording)));
        }
        Clock::duration spent{};
        for (int n = first; n < first + kWindow; ++n) {
            recording.Key(StampOf(n), KeyOf(n));
            const auto start = Clock::now();
            const std::string_view added = tail.Added(recording);
            std::string crossed(added);
            benchmark::DoNotOptimize(crossed.data());
            spent += Clock::now() - start;
            sent += added.size();
        }
        state.SetIterationTime(std::chrono::duration<double>(spent).count());
        for (int n = first + kWindow; n < kGameKeys; ++n) recording.Key(StampOf(n), KeyOf(n));
        benchmark::DoNotOptimize(recording.Text().data());
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * kWindow);
    state.counters["bytes_sent_per_key"] =
        static_cast<double>(sent) / static_cast<double>(state.iterations() * kWindow);
}
BENCHMARK(BM_RecordingKeySent)->Arg(0)->Arg(kGameKeys - kWindow)->UseManualTime();

}  // namespace
}  // namespace veldoria
