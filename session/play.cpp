#include "session/play.h"

#include <stdexcept>
#include <utility>

#include "frontend/screen_text.h"
#include "platform/headless/headless_host.h"

namespace veldoria {

namespace {

std::unique_ptr<Resumption> ResumptionOf(RealTimeHost& host, const std::filesystem::path& dir,
                                         const KeptGame* kept) {
    if (kept == nullptr) return nullptr;
    auto resumption = std::make_unique<Resumption>(
        host, [&host](std::uint32_t tick, std::uint64_t polls) { host.GoOnFrom(tick, polls); },
        *kept, dir);
    if (!resumption->ok()) throw std::runtime_error("no scratch folder to replay the game in");
    return resumption;
}

}  // namespace

PlayedGame::PlayedGame(RealTimeHost& host, const std::filesystem::path& dir,
                       Chronicler::Writes writes, const KeptGame* kept)
    : resumption_(ResumptionOf(host, dir, kept)),
      game(resumption_ ? static_cast<Host&>(resumption_->host()) : host,
           resumption_ ? resumption_->replayDir() : dir),
      chronicler(resumption_ ? resumption_->replayDir() : dir, writes),
      recording(kept != nullptr ? Recording::GoingOn(kept->text) : Recording(host.StartTick())),
      host_(host) {
    if (resumption_) resumption_->Attach(game, &chronicler);
    game.observer = &chronicler;
    chronicler.afterScoreboard = [&host] { host.OpenChronicleSoon(); };
    host.onKeyTaken = [this](const KeyStamp& stamp, KeyEvent key) {
        recording.Key(stamp, key);
        if (onRecorded) onRecorded(recording);
    };
}

void PlayedGame::Play() {
    Run(game);
    ended = true;
    host_.ShowChronicleIfDue();
}

WatchedGame::WatchedGame(Host& host, const std::filesystem::path& dir,
                         std::function<void()> turnEnded)
    : game(host, dir), chronicler(dir, Chronicler::Writes::None), turnEnded_(std::move(turnEnded)) {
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
