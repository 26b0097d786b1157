/*
 * Packs, reads, checks and opens hand-overs, games passed between devices as key scripts.
 * OpenHandOver ties the steps together: the sent text is decoded and parsed, its keys are replayed
 * in a scratch folder to prove that it stops at the named person's turn, and it is then compared
 * with the hand-over kept in the game's folder before it replaces that one. That order matters,
 * since the comparison needs the old file and a refused hand-over must leave it alone. Comparisons
 * and replays work on a history without the `next` line, which belongs to one hand-over and not to
 * the game. Failures travel as text: an empty string means success, and anything else is a reason
 * to show the player.
 */
#include "session/hand_over.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <system_error>
#include <utility>

#include "frontend/pictures.h"
#include "platform/chronicle.h"
#include "platform/files.h"
#include "platform/headless/headless_host.h"
#include "platform/island_numbers.h"
#include "session/carried.h"
#include "session/chronicler.h"
#include "session/players_setup.h"

namespace veldoria {

namespace fs = std::filesystem;

namespace {

// Looks at the keyboard in a row, with the clock standing still, after which
// a replay is given up: the runner's bound (a game that never ends).
constexpr std::uint64_t kStillPollBound = 200'000;

// The reason is a clause without a closing stop, since the sentence is finished here.
std::string Refused(std::string_view why) {
    return "This game cannot be opened: " + std::string(why) + ".";
}

// A key step shows that play had begun; FirstTurnThatDiffers uses this to tell a different head
// from a different turn.
bool IsKey(const ScriptStep& step) {
    return step.kind == ScriptStep::Key || step.kind == ScriptStep::KeyAt ||
           step.kind == ScriptStep::KeyAtPoll;
}

// The first step of that kind, or null. The pointer goes into the caller's vector, so it is good
// only while that vector lives and is not changed.
const ScriptStep* Find(const std::vector<ScriptStep>& steps, ScriptStep::Kind kind) {
    const auto at = std::find_if(steps.begin(), steps.end(),
                                 [kind](const ScriptStep& step) { return step.kind == kind; });
    return at == steps.end() ? nullptr : &*at;
}

// The game's history: every step but the `next` line.
std::vector<ScriptStep> History(const std::vector<ScriptStep>& steps) {
    // Were the `next` line kept, a hand-over and its own continuation would differ at that line,
    // and the continuation would look like a changed game.
    std::vector<ScriptStep> history;
    for (const ScriptStep& step : steps)
        if (step.kind != ScriptStep::Next) history.push_back(step);
    return history;
}

// The script's text before its line number line (from 1).
std::string TextBefore(const std::string& script, std::uint64_t line) {
    std::size_t at = 0;
    for (std::uint64_t n = 1; n < line && at < script.size(); ++n) {
        const std::size_t end = script.find('\n', at);
        at = end == std::string::npos ? script.size() : end + 1;
    }
    return script.substr(0, at);
}

// Two steps that play the same: the same directive with the same values.
bool SameStep(const ScriptStep& a, const ScriptStep& b) {
    if (a.kind != b.kind || a.key != b.key || a.ticks != b.ticks || a.text != b.text ||
        a.id != b.id)
        return false;
    // Carried files are compared by name and content, not by where they are held. When either step
    // has none, the two match only if both have none.
    if (!a.carried || !b.carried) return !a.carried && !b.carried;
    return a.carried->name == b.carried->name && a.carried->bytes == b.carried->bytes;
}

// How many steps from the first the two have the same.
std::size_t SameSteps(const std::vector<ScriptStep>& a, const std::vector<ScriptStep>& b) {
    std::size_t same = 0;
    while (same < a.size() && same < b.size() && SameStep(a[same], b[same])) ++same;
    return same;
}

// "the Titans' turn".
std::string TurnName(int faction) {
    // The faction is an index into FactionName and is not checked here.
    return "the " + std::string(FactionName[static_cast<std::size_t>(faction)]) + "' turn";
}

// The headless host of a replay, keeping whether the game waited for a key
// when the keys ran out.
class ReplayHost final : public HeadlessHost {
  public:
    using HeadlessHost::HeadlessHost;
    void Waiting(const KeyWait& wait) override { wait_ = wait; }
    const KeyWait& wait() const { return wait_; }

  private:
    KeyWait wait_;
};

// A hand-over's steps replayed in a scratch folder holding the pictures of
// dir and the files the steps carry; the player's own files are neither
// read nor written.
class Replay {
  public:
    Replay(const fs::path& dir, std::vector<ScriptStep> steps)
        : kept_{std::string(), std::move(steps), {}}, folder_(dir, kept_) {}

    // Plays the steps to their end, the observer told of the game; "" when
    // it ran out of keys where the game read one, else why not.
    std::string Play(GameObserver* observer) {
        // "" does not by itself mean that the game waits for a key: a Run that returns of its own
        // accord gives "" too, with waiting_ still false. ReplayHandOver therefore hands waiting()
        // to NotAtTurnOf as well.
        if (folder_.path().empty()) return "there is no scratch folder to replay it in";
        host_ = std::make_unique<ReplayHost>(FirstClock());
        host_->Load(kept_.steps);
        // Both limits go on before the game exists, so that even its first reads are bounded.
        // Without them a sent script could keep this call from ever returning.
        host_->LimitTicks(kHandOverTickBound);
        host_->LimitStillPolls(kStillPollBound);
        game_ = std::make_unique<Game>(*host_, folder_.path());
        std::string why;
        // Who plays and the dice, which follow the game as they did where it
        // was played.
        if (!SetUpPlayers(*game_, std::nullopt, kept_.steps, why) ||
            !SetUpHandOver(*game_, false, kept_.steps, why))
            return why;
        game_->observer = observer;
        try {
            Run(*game_);
        } catch (const ScriptEnded&) {
            // Running out of keys is the expected end of a replay. An end reached with more ticks
            // passed than the bound does not count as waiting at a screen.
            waiting_ = host_->ticksPassed <= kHandOverTickBound;
        } catch (const ClockStoodStill&) {
            return "the game does not stop for a key within it";
        } catch (const std::exception& failure) {
            return std::string("the game stopped in it: ") + failure.what();
        }
        return "";
    }
    const fs::path& folder() const { return folder_.path(); }
    // There is a game only once Play has got as far as making one, so callers ask for it after
    // Play has returned "".
    const Game& game() const { return *game_; }
    bool waiting() const { return waiting_; }

  private:
    // The clock has to start where the recording's did, because timed keys are stamped with its
    // ticks. A script without a clock line starts at 0.
    std::uint32_t FirstClock() const {
        const ScriptStep* clock = Find(kept_.steps, ScriptStep::Clock);
        return clock != nullptr ? clock->ticks : 0;
    }

    // The order of these members matters: folder_ is built from kept_, and since members are
    // destroyed in reverse, game_ goes before the host and the folder it was given.
    KeptGame kept_;
    ReplayFolder folder_;
    std::unique_ptr<ReplayHost> host_;
    std::unique_ptr<Game> game_;
    bool waiting_ = false;
};

// Why a script that cannot be parsed is refused.
std::string UnreadableWhy(const std::string& script, const ScriptError& error) {
    const std::string what = error.what();
    // This leans on the wording of the parser's message: if "not whole" were reworded there, such
    // scripts would fall through to the tests below.
    if (what.find("not whole") != std::string::npos) return "it is not whole (" + what + ")";
    // A hand-over cut inside its lines fails at its last line: before any
    // `next` line, or inside that line itself.
    std::uint64_t lines = 0, lastLine = 0;
    bool handOverLine = false, nextLine = false, lastIsNext = false;
    std::size_t at = 0;
    while (at < script.size()) {
        // A last line without a line end stops at the script's size; at then lands one past it and
        // the loop ends.
        const std::size_t end = std::min(script.find('\n', at), script.size());
        const std::string_view line = std::string_view(script).substr(at, end - at);
        ++lines;
        if (line.find_first_not_of(" \t\r") != std::string_view::npos) {
            lastLine = lines;
            lastIsNext = line.starts_with("next ");
        }
        handOverLine = handOverLine || line.starts_with("handover ");
        nextLine = nextLine || line.starts_with("next ");
        at = end + 1;
    }
    if (handOverLine && (!nextLine || lastIsNext) && error.line == lastLine)
        return "it is not whole: it was cut short (" + what + ")";
    return "it is no key script (" + what + ")";
}

}  // namespace

std::variant<HandOver, std::string> ReadHandOver(std::string_view sent) {
    std::string why;
    std::optional<std::string> script = ScriptOfSent(sent, why);
    if (!script) return Refused(why);
    HandOver handOver;
    handOver.script = std::move(*script);
    try {
        handOver.steps = ParseScript(handOver.script);
    } catch (const ScriptError& error) {
        return Refused(UnreadableWhy(handOver.script, error));
    }
    // The `handover` line is looked for first, so that an ordinary recording, which lacks both
    // lines, is called no hand-over rather than one cut short.
    const ScriptStep* id = Find(handOver.steps, ScriptStep::HandOver);
    const ScriptStep* next = Find(handOver.steps, ScriptStep::Next);
    if (id == nullptr) return Refused("it is no hand-over: it has no handover line");
    if (next == nullptr)
        return Refused("it is not whole: it was cut short before its last line, next");
    std::optional<Players> players = ChoosePlayers(std::nullopt, handOver.steps, why);
    if (!players) return Refused("it is no hand-over (" + why + ")");
    handOver.id = id->id;
    handOver.players = *players;
    handOver.next = NextFactionOf(handOver.steps);
    // The game is sent on to a person, so a `next` line naming a faction that no person plays
    // cannot be followed.
    if (!handOver.players.IsPerson(handOver.next))
        return Refused("it is no hand-over: its next line names " + TurnName(handOver.next) +
                       ", which no person plays");
    return handOver;
}

std::string HandOverScript(const Recording& recording, int next, std::uint32_t tick) {
    std::string script = recording.Text();
    // What follows is appended as whole lines, so an unfinished last line would otherwise run into
    // the key line.
    if (!script.empty() && script.back() != '\n') script += '\n';
    // The key the next person gives the hand-over screen, once it waits:
    // the screen empties the keyboard first.
    script += "at " + std::to_string((tick + 1) % kTicksPerDay) + " key Enter\n";
    // The right-hand side is worked out before anything is appended, so the hash covers the script
    // up to and including the Enter line's end, and not the `next` line that carries it. Any line
    // added later must go in before this statement.
    script += "next " + std::string(PlayerKey(next)) + " " + HexWord(HashBytes(script)) + "\n";
    return script;
}

// Both conditions are needed: a game without a hand-over id has nobody to be sent to, and other
// kinds of wait are not the hand-over screen.
int HandOverDue(const Game& game, const KeyWait& wait) {
    if (game.handOverId == 0 || wait.kind != KeyWait::Kind::AnyKey) return 0;
    return wait.handOver;
}

ReplayedHandOver ReplayHandOver(const HandOver& handOver, const fs::path& dir) {
    ReplayedHandOver replayed;
    // Asked before the replay, so that a script refused here costs no scratch folder and no played
    // game.
    if (const std::string why = WatchRefusal(handOver.steps); !why.empty()) {
        replayed.problem = "it plays as another game: " + why;
        return replayed;
    }
    Replay replay(dir, History(handOver.steps));
    replayed.problem = replay.Play(nullptr);
    // The game is looked at only when Play gave no problem; after an early failure there may be
    // none. The picture is likewise filled in only on full success.
    if (replayed.problem.empty())
        replayed.problem = NotAtTurnOf(replay.game(), handOver.next, replay.waiting());
    if (replayed.problem.empty()) replayed.picture = replay.game().display.screen();
    return replayed;
}

std::string FirstTurnThatDiffers(const HandOver& kept, const HandOver& received,
                                 const fs::path& dir) {
    const std::vector<ScriptStep> before = History(kept.steps);
    const std::vector<ScriptStep> after = History(received.steps);
    const std::size_t same = SameSteps(before, after);
    // All of kept's steps open the received history, so nothing was changed, however many steps
    // follow. If received is the shorter one, say 30 steps against 50, same is 30 and the search
    // goes on, naming the turn where received stops.
    if (same == before.size()) return "";
    // Where the received game was when it took its first step that differs.
    const auto head = after.begin() + static_cast<std::ptrdiff_t>(same);
    // With no key before the difference, the two part in the head of the script, before any turn
    // could be named.
    if (std::none_of(after.begin(), head, IsKey)) return "the start of the game";
    // Only the shared steps are replayed, so the game stops in the very turn where the first
    // differing step would be taken.
    Replay replay(dir, std::vector<ScriptStep>(after.begin(), head));
    if (replay.folder().empty()) return "a turn this device cannot name";
    Chronicler chronicler(replay.folder(), Chronicler::Writes::None);
    if (!replay.Play(&chronicler).empty()) return "a turn this device cannot name";
    // Now puts the turn in progress at the end of the record, so the last entry is the turn the
    // replay stopped in and not the one completed before it.
    const Chronicle record = chronicler.Now(replay.game());
    if (record.turns.empty()) return "the start of the game";
    const ChronicleTurn& turn = record.turns.back();
    return "round " + std::to_string(turn.round) + ", " + TurnName(turn.faction);
}

std::string GameFolderName(std::uint64_t id) {
    return "GAME-" + HexWord(id);
}

fs::path MakeGameFolder(const fs::path& dir, std::uint64_t id) {
    const fs::path folder = dir / GameFolderName(id);
    std::error_code ec;
    fs::create_directory(folder, ec);
    // The result of create_directory is passed over because it is also false for a folder that is
    // already there, which is the usual case from the second hand-over on. What counts is that a
    // folder stands there now.
    if (!fs::is_directory(folder, ec)) return {};
    InstallPictures(dir, folder);
    // A picture counts as missing only when dir has it and the game's folder does not; one that
    // dir lacks too is no reason to fail.
    for (const std::string_view name : kPictureFiles)
        if (fs::exists(dir / name, ec) && !fs::exists(folder / name, ec)) return {};
    return folder;
}

// Asking for the folder of a game played by hand-over also makes it, so callers must be ready for
// an empty path.
fs::path GameFolderFor(const fs::path& dir, const std::vector<ScriptStep>& steps) {
    const ScriptStep* id = Find(steps, ScriptStep::HandOver);
    return id != nullptr ? MakeGameFolder(dir, id->id) : dir;
}

std::optional<HandOver> KeptHandOver(const fs::path& gameFolder) {
    const files::ReadResult read = files::ReadWhole(gameFolder / kKeptHandOverName, kHandOverLimit);
    if (read.status != files::ReadStatus::Ok) return std::nullopt;
    // The kept file passes the same checks as one just received. A file that is absent, too long
    // or damaged reads as nothing kept, which costs the comparison but does not stop the game from
    // being opened.
    std::variant<HandOver, std::string> kept = ReadHandOver(read.content);
    if (HandOver* handOver = std::get_if<HandOver>(&kept)) return std::move(*handOver);
    return std::nullopt;
}

bool KeepHandOver(const fs::path& gameFolder, const HandOver& handOver) {
    // The unpacked script is written with its `next` line, without which KeptHandOver would refuse
    // it later.
    return files::WriteWhole(gameFolder / kKeptHandOverName, handOver.script);
}

std::variant<OpenedHandOver, std::string> OpenHandOver(std::string_view sent, const fs::path& dir) {
    std::variant<HandOver, std::string> read = ReadHandOver(sent);
    if (const std::string* refused = std::get_if<std::string>(&read)) return *refused;
    const HandOver& handOver = std::get<HandOver>(read);
    const ReplayedHandOver replayed = ReplayHandOver(handOver, dir);
    // Up to here nothing has been made or written in dir, so a refusal leaves the game's folder as
    // it was.
    if (!replayed.problem.empty()) return Refused(replayed.problem);
    OpenedHandOver opened;
    opened.folder = MakeGameFolder(dir, handOver.id);
    if (opened.folder.empty())
        return Refused("no folder " + GameFolderName(handOver.id) + " can be made for it");
    if (const std::optional<HandOver> kept = KeptHandOver(opened.folder);
        kept && kept->id == handOver.id) {
        const std::string turn = FirstTurnThatDiffers(*kept, handOver, dir);
        const std::vector<ScriptStep> history = History(handOver.steps);
        // Older means that the whole received history opens the kept one. With 50 steps kept, 30
        // matching ones are older, while 60 that part at the 41st are a turn played again. Opening
        // the same hand-over twice also sets this, but turn is then empty and no warning is given.
        const bool older = SameSteps(History(kept->steps), history) == history.size();
        if (!turn.empty())
            opened.warning = older ? "This hand-over is older than the one last sent or opened "
                                     "here for this game, which went on past " +
                                         turn + "."
                                   : "An earlier turn of this game was played again: this "
                                     "hand-over differs from the one last sent or opened here "
                                     "from " +
                                         turn + ".";
    }
    // This must come after the comparison, since it overwrites the kept file. A failure only adds
    // to the warning, because the game can be played without the copy.
    if (!KeepHandOver(opened.folder, handOver)) {
        if (!opened.warning.empty()) opened.warning += " ";
        opened.warning += "It could not be kept in its folder " + GameFolderName(handOver.id) + ".";
    }
    // Text and steps both stop before the `next` line, so they describe the same recording.
    // ReadHandOver has made sure that the line exists, so Find cannot return null here.
    opened.game.text = TextBefore(handOver.script, Find(handOver.steps, ScriptStep::Next)->line);
    opened.game.steps = History(handOver.steps);
    opened.game.handOver = true;
    return opened;
}

}  // namespace veldoria
