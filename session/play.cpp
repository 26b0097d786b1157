#include "session/play.h"

#include <utility>

#include "frontend/screen_text.h"
#include "session/carried.h"
#include "platform/headless/headless_host.h"

namespace veldoria {

PlayedGame::PlayedGame(RealTimeHost& host, const std::filesystem::path& dir,
                       Chronicler::Writes writes)
    : game(host, dir), chronicler(dir, writes), recording(host.StartTick()), host_(host) {
    game.observer = &chronicler;
    // The recording carries the game's files as the run begins with them,
    // so it replays the same game in any folder.
    for (const std::string& line : CarryLines(dir)) recording.Directive(line);
    chronicler.afterScoreboard = [&host] { host.OpenChronicleSoon(); };
    host.onKeyTaken = [this](const KeyStamp& stamp, KeyEvent key) {
        recording.Key(stamp, key);
        if (onRecorded) onRecorded(recording);
    };
}

void PlayedGame::Play() {
    Run(game);
    host_.ShowChronicleIfDue();
}

WatchedGame::WatchedGame(Host& host, const std::filesystem::path& dir,
                         std::function<void()> turnEnded)
    : game(host, dir),
      chronicler(dir, Chronicler::Writes::AtOnce),
      turnEnded_(std::move(turnEnded)) {
    chronicler.onPhase = [this](Phase phase) {
        if (phase == Phase::NextTurn && turnEnded_) turnEnded_();
    };
    game.observer = &chronicler;
}

bool WatchedGame::Play(const std::function<void()>& lastPicture) {
    try {
        Run(game);
    } catch (const ScriptEnded&) {
        // The recording is over where the game waits for its next key.
        lastPicture();
        chronicler.PhaseBegins(game, Phase::End);
        return true;
    }
    return false;
}

std::string PromptOf(const Game& game, const Screen& screen) {
    if (screen.graphics && game.phase == Phase::StartUp) return {};
    std::string line = SpokenText(screen);
    for (std::size_t at = line.find('\n'); at != std::string::npos; at = line.find('\n', at))
        line.replace(at, 1, "; ");
    return line;
}

}  // namespace veldoria
