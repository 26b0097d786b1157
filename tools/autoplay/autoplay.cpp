/*
 * Plays whole games without a person at the keys: a strategy drives a recording host, and the game
 * advances one phase per step until it ends, fails or runs out of ticks. What comes back is the
 * key script, a dump of the final state, the screen and any error text. The remaining helpers
 * compare such results, by a checksum of the composed frame or by the first differing line, and
 * copy the picture files a game directory needs.
 */
#include "tools/autoplay/autoplay.h"

#include <array>
#include <cstdio>
#include <sstream>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "game/phases.h"
#include "platform/file_names.h"
#include "platform/key_script.h"
#include "session/players_setup.h"

namespace veldoria::autoplay {

// The game holds on to the host it is built with, so host_ must be declared before game_ in the
// class; Attach closes the circle once both exist.
AutoGame::AutoGame(const std::filesystem::path& dir, Strategy& strategy, std::uint32_t startTicks,
                   std::uint64_t maxTicks, const std::string& clockText)
    : host_(std::make_unique<RecordingHost>(startTicks, strategy, clockText)),
      game_(std::make_unique<Game>(*host_, dir)) {
    host_->Attach(*game_);
    host_->StopAfterTicks(maxTicks);
}

void AutoGame::SetPlayers(const Players& players) {
    game_->players = players;
    const std::string line = PlayersDirective(players);
    if (!line.empty()) host_->Directive(line);
}

void AutoGame::SetHandOver(std::uint64_t id) {
    // Zero means no hand-over: neither the game nor the script is touched.
    if (id == 0) return;
    game_->PlayByHandOver(id);
    host_->Directive(HandOverDirective(id));
}

bool AutoGame::Step() {
    if (!running_) return false;
    try {
        // When the phase throws, the assignment never happens, so next_ still names the phase that
        // was interrupted.
        next_ = veldoria::Step(*game_, next_);
    } catch (const ScriptEnded&) {
        running_ = false;  // the player stopped, or the clock ran out
    } catch (const std::exception& failure) {
        error_ = failure.what();
        running_ = false;
    }
    if (next_ == Phase::End) {
        game_->phase = Phase::End;
        running_ = false;
    }
    return running_;
}

Recording PlayGame(const std::filesystem::path& dir, Strategy& strategy, const std::string& clock,
                   std::uint64_t maxTicks, const Players& players, std::uint64_t handOver) {
    // A clock text that does not parse throws here, before any game is built; a failure during
    // play is returned in the recording's error instead.
    const std::optional<std::uint32_t> start = ParseClock(clock);
    if (!start) throw std::invalid_argument("no time of day: " + clock);
    AutoGame game(dir, strategy, *start, maxTicks, clock);
    game.SetPlayers(players);
    game.SetHandOver(handOver);
    while (game.Step()) {
    }
    Recording recording;
    recording.script = game.host().script();
    recording.dump = DumpGame(game.game(), game.host());
    recording.screen = std::make_unique<Screen>(game.game().display.screen());
    recording.error = game.error();
    return recording;
}

std::string ScreenChecksum(const Screen& screen) {
    // Held on the heap because a full frame is a large array for the stack.
    auto frame = std::make_unique<std::array<std::uint8_t, kScreenWidth * kScreenHeight>>();
    ComposeFrame(screen, *frame);
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (std::uint8_t colour : *frame) {
        hash ^= colour;
        hash *= 0x100000001b3ULL;
    }
    // Sixteen hex digits, zero-padded, and the terminator.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

}  // namespace

std::string FirstDifference(const std::string& expected, const std::string& actual) {
    const std::vector<std::string> a = Lines(expected), b = Lines(actual);
    for (std::size_t i = 0; i < a.size() || i < b.size(); ++i) {
        const std::string left = i < a.size() ? a[i] : "(no line)";
        const std::string right = i < b.size() ? b[i] : "(no line)";
        if (left != right)
            return "line " + std::to_string(i + 1) + ": expected '" + left + "', got '" + right +
                   "'";
    }
    return "";
}

bool CopyPictures(const std::filesystem::path& from, const std::filesystem::path& dir) {
    for (const std::string_view name : kPictureFiles) {
        // With an error code, copy_file reports a missing picture without throwing; pictures
        // copied before the failure stay in dir.
        std::error_code error;
        std::filesystem::copy_file(from / name, dir / name,
                                   std::filesystem::copy_options::overwrite_existing, error);
        if (error) return false;
    }
    return true;
}

}  // namespace veldoria::autoplay
