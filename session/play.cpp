#include "session/play.h"

#include <utility>

#include "frontend/screen_text.h"
#include "platform/headless/headless_host.h"
#include "platform/island_numbers.h"
#include "session/players_setup.h"

namespace veldoria {

PlayedGame::PlayedGame(RealTimeHost& host, const std::filesystem::path& dir,
                       Chronicler::Writes writes)
    : game(host, dir), chronicler(dir, writes), recording(host.StartTick()), host_(host) {
    game.observer = &chronicler;
    chronicler.afterScoreboard = [&host] { host.OpenChronicleSoon(); };
    host.onKeyTaken = [this](const KeyStamp& stamp, KeyEvent key) {
        recording.Key(stamp, key);
        if (onRecorded) onRecorded(recording);
    };
}

void PlayedGame::SetPlayers(const Players& players) {
    game.players = players;
    if (const std::string line = PlayersDirective(players); !line.empty())
        recording.Directive(line);
}

void PlayedGame::Play() {
    Run(game);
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

bool WatchedGame::SetPlayers(const std::vector<ScriptStep>& steps, std::string& why) {
    return SetUpPlayers(game, std::nullopt, steps, why);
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
    if (const std::string turn = TurnOf(game); !turn.empty())
        line = line.empty() ? turn : turn + "; " + line;
    return line;
}

std::string TurnOf(const Game& game) {
    if (!game.players.Several()) return {};
    const int faction = game.state.CurrentFaction;
    if (faction < 1 || faction > kFactions) return {};
    switch (game.phase) {
        case Phase::TurnStart:
        case Phase::PlayerTurn:
        case Phase::ComputerTurn:
            return std::string(FactionName[static_cast<std::size_t>(faction)]) + "' turn";
        default:
            return {};
    }
}

}  // namespace veldoria
