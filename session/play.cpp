#include "session/play.h"

#include <stdexcept>
#include <utility>

#include "frontend/screen_text.h"
#include "game/save_file.h"
#include "platform/files.h"
#include "platform/headless/headless_host.h"
#include "platform/island_numbers.h"
#include "session/carried.h"
#include "session/players_setup.h"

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
      host_(host),
      saveWatch_(*this, resumption_ ? resumption_->replayDir() : dir) {
    if (resumption_) {
        resumption_->Attach(game, &chronicler,
                            [this](const std::filesystem::path& to) { saveWatch_.MoveTo(to); });
        // Who plays is the kept game's, as its recording's head names them.
        std::string refused;
        if (!SetUpPlayers(game, std::nullopt, kept->steps, refused) ||
            !SetUpHandOver(game, false, kept->steps, refused))
            throw std::runtime_error("the kept game cannot go on: " + refused);
    }
    game.observer = &saveWatch_;
    // The recording carries the game's files as the run begins with them,
    // so it replays the same game in any folder (a resumed game's head is
    // the kept one's).
    for (const std::string& line : CarryLines(dir)) recording.Directive(line);
    chronicler.afterScoreboard = [&host] { host.OpenChronicleSoon(); };
    host.onKeyTaken = [this](const KeyStamp& stamp, KeyEvent key) {
        recording.Key(stamp, key);
        if (onRecorded) onRecorded(recording);
    };
}

void PlayedGame::SetPlayers(const Players& players) {
    // A resumed game is played by those its kept recording names.
    if (resumption_) return;
    game.players = players;
    if (const std::string line = PlayersDirective(players); !line.empty())
        recording.Directive(line);
}

bool PlayedGame::SetHandOver(std::uint64_t id, std::string& why) {
    // A resumed game is played as its kept recording says.
    if (resumption_) return true;
    ScriptStep line;
    line.kind = ScriptStep::HandOver;
    line.id = id;
    if (!SetUpHandOver(game, false,
                       id != 0 ? std::vector<ScriptStep>{line} : std::vector<ScriptStep>{}, why))
        return false;
    if (game.handOverId != 0) recording.Directive(HandOverDirective(game.handOverId));
    return true;
}

PlayedGame::SaveWatch::SaveWatch(PlayedGame& played, std::filesystem::path dir)
    : played_(played), dir_(std::move(dir)) {
    // The recording carries the saved game the game can read; one too large
    // to read is not carried, so a replay's folder has none.
    replayed_ = OnDisk();
    if (replayed_.tooLarge) replayed_ = SaveSeen{};
}

PlayedGame::SaveSeen PlayedGame::SaveWatch::OnDisk() const {
    files::ReadResult read = files::ReadWhole(dir_ / kSaveFileName, kSaveFileLimit);
    SaveSeen seen;
    seen.present =
        read.status == files::ReadStatus::Ok || read.status == files::ReadStatus::TooLarge;
    seen.tooLarge = read.status == files::ReadStatus::TooLarge;
    seen.bytes = std::move(read.content);
    return seen;
}

void PlayedGame::SaveWatch::PhaseBegins(const Game& game, Phase phase) {
    // A new game may have erased the saved game: a replay erases it too.
    if (newGameBegun_) replayed_ = OnDisk();
    newGameBegun_ = phase == Phase::NewGame;
    // The new game offers the saved game it finds: a replay must find the
    // same one, or its keys go to other questions.
    if (phase == Phase::NewGame && OnDisk() != replayed_)
        played_.recording.Uncarried(kSaveFileName);
    played_.chronicler.PhaseBegins(game, phase);
}

GameObserver& PlayedGame::SaveWatch::Next(const Game& game) {
    (void)game;
    return played_.chronicler;
}

void PlayedGame::SaveWatch::GameSaved(const Game& game) {
    played_.chronicler.GameSaved(game);
    // What the game wrote, a replay writes again at the same moment.
    replayed_ = OnDisk();
}

void PlayedGame::Play() {
    Run(game);
    ended = true;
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

bool WatchedGame::SetPlayers(const std::vector<ScriptStep>& steps, std::string& why) {
    return SetUpPlayers(game, std::nullopt, steps, why) && SetUpHandOver(game, false, steps, why);
}

void WatchedGame::Play(const std::function<void()>& lastPicture) {
    try {
        Run(game);
    } catch (const ScriptEnded&) {
        // The recording is over where the game waits for its next key.
    }
    // A game that quit within the recording ends on its last picture and
    // its record as well, as the player saw them.
    lastPicture();
    chronicler.PhaseBegins(game, Phase::End);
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
