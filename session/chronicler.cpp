// The chronicle kept from the game: the figures of every faction at the end
// of each faction's turn.
#include "session/chronicler.h"

#include <algorithm>
#include <utility>

#include "game/map.h"
#include "game/save_file.h"
#include "platform/files.h"

namespace veldoria {

namespace {

bool IsFactionTurn(Phase phase) {
    return phase == Phase::PlayerTurn || phase == Phase::ComputerTurn;
}

// How the island stands: owners, cities, armies and whole regions.  A city
// flashing in a battle or an event is read as the owner it is painted back
// to, so a record closed at any moment (a stopped run) holds every city.
void ReadIsland(const Game& game, ChronicleTurn& turn) {
    for (int c = 1; c <= kCities; ++c) {
        const int faction = FactionOfColour(HeldOwnerColour(game, c));
        turn.owners[c] = static_cast<std::uint8_t>(faction);
        turn.figures[faction].cities += 1;
        turn.figures[faction].armies += game.state.Armies[c];
        turn.armies[c] = game.state.Armies[c];
    }
    turn.armiesKnown = true;
    for (int r = 1; r <= kRegions; ++r) {
        const int owner = turn.owners[Regions[r].first];
        bool whole = owner != 0;
        for (int c = Regions[r].first; c <= Regions[r].last && whole; ++c)
            whole = turn.owners[c] == owner;
        if (whole) turn.figures[owner].regions += 1;
    }
    turn.figures[0] = FactionFigures{};
}

std::int64_t IslandArmies(const Game& game) {
    std::int64_t armies = 0;
    for (int c = 1; c <= kCities; ++c) armies += game.state.Armies[c];
    return armies;
}

// The faction that holds every city, 0 when none does.
int HolderOfIsland(const Game& game) {
    const int first = FactionOfColour(HeldOwnerColour(game, 1));
    for (int c = 2; c <= kCities; ++c)
        if (FactionOfColour(HeldOwnerColour(game, c)) != first) return 0;
    return first;
}

}  // namespace

std::uint64_t SavedGameMark(const Game& game, bool fromLoadTables) {
    const GameState& state = game.state;
    SavedGame saved;
    saved.players = game.players;  // as the file keeps them
    saved.Level = state.Level;
    saved.ProductionCentreCount = state.ProductionCentreCount;
    saved.ProductionCentres = state.ProductionCentres;
    for (int c = 1; c <= kCities; ++c) {
        saved.Colours[c] = fromLoadTables ? state.SavedColours[c]
                                          : static_cast<std::int16_t>(OwnerColour(game, c));
        saved.Armies[c] = fromLoadTables ? state.SavedArmies[c] : state.Armies[c];
    }
    return HashBytes(FormatSavedGame(saved));
}

Chronicler::Chronicler(std::filesystem::path dir, Writes writes)
    : dir_(std::move(dir)), writes_(writes) {}

std::int64_t Chronicler::PlayedNow(const Game& game) const {
    // The clock wraps at midnight; a turn is never a day long.
    const std::uint32_t now = game.input.Ticks();
    return played_ + static_cast<std::int64_t>((now + kTicksPerDay - lastTick_) % kTicksPerDay);
}

void Chronicler::PhaseBegins(const Game& game, Phase phase) {
    played_ = PlayedNow(game);
    lastTick_ = game.input.Ticks();
    // A faction's turn is open from its turn start, where an island event
    // may strike, to the next phase that is not its own: the turn cycle, the
    // win screen, the score, a new game, the quit or the end of a run.
    const bool goesOn = open_ && IsFactionTurn(phase) && open_->started &&
                        open_->faction == game.state.CurrentFaction;
    if (open_ && !goesOn) {
        CloseInto(record_, game, *open_);
        open_.reset();
    }
    if (open_) open_->started = false;
    // The first turn cycle after a new game set the game up.
    if (phase == Phase::NextTurn && game.state.TurnCounter == 0) BeginGame(game);
    // A turn start without a city to play (400) or with the whole island
    // (1000) hands straight back: that faction plays no turn.
    const int due = game.state.Reinforcements;
    const bool plays = phase == Phase::TurnStart ? due != 400 && due != 1000 : IsFactionTurn(phase);
    if (plays && !open_)
        open_ = OpenTurn{game.state.CurrentFaction, due, game.tally,   phase == Phase::TurnStart,
                         IslandArmies(game),        0,   std::nullopt, std::nullopt};
    // How the game ended: the island won, a result recorded without it (the
    // people out and conceding), or left for a new game or the quit.
    if (phase == Phase::WinScreen && HolderOfIsland(game) != 0) {
        record_.ending = ChronicleEnding::Won;
        record_.winner = HolderOfIsland(game);
    } else if (phase == Phase::RecordResult && record_.ending != ChronicleEnding::Won) {
        record_.ending = ChronicleEnding::Conceded;
    } else if ((phase == Phase::NewGame || phase == Phase::QuitHandOver) &&
               record_.ending == ChronicleEnding::Playing && !record_.turns.empty()) {
        record_.ending = ChronicleEnding::Left;
    }
    if (onPhase) onPhase(phase);
    if (phase == Phase::RecordResult) scored_ = true;
    if (scored_ && (phase == Phase::NewGame || phase == Phase::QuitHandOver)) {
        scored_ = false;
        if (afterScoreboard) afterScoreboard();
    }
}

void Chronicler::BeginGame(const Game& game) {
    record_ = Chronicle{};
    played_ = 0;
    const auto who = [&](Chronicle& record) {
        record.level = game.state.Level;
        for (int f = 1; f <= kFactions; ++f) record.people[f] = game.players.IsPerson(f);
    };
    who(record_);
    // A loaded game has its load tables filled; a dealt one has them zero.
    if (game.state.SavedColours[1] == 0) return;
    const files::ReadResult read = files::ReadWhole(dir_ / kChronicleFileName, kChronicleFileLimit);
    std::optional<Chronicle> kept;
    if (read.status == files::ReadStatus::Ok)
        kept = ParseChronicleOf(read.content, SavedGameMark(game, true));
    if (kept) {
        record_ = std::move(*kept);
        record_.savedGame = 0;
        record_.ending = ChronicleEnding::Playing;
        record_.winner = 0;
        who(record_);
        // The time goes on from the save's.
        if (!record_.turns.empty()) played_ = record_.turns.back().ticks;
    } else {
        record_.continued = true;
    }
}

ChronicleTurn Chronicler::Close(const Game& game, const OpenTurn& open) const {
    ChronicleTurn turn;
    turn.turn = record_.turns.empty() ? 1 : record_.turns.back().turn + 1;
    turn.faction = open.faction;
    ReadIsland(game, turn);
    turn.ticks = PlayedNow(game);
    // What the island had, gained and has: the rest fell in battle.
    const std::int64_t lost =
        open.armies + open.reinforcements + open.eventGain - IslandArmies(game);
    turn.armiesLost = static_cast<std::int32_t>(std::clamp<std::int64_t>(lost, 0, 1'000'000));
    const BattleTally& now = game.tally;
    for (int f = 1; f <= kFactions; ++f) {
        FactionFigures& figures = turn.figures[f];
        figures.battlesFought = now.fought[f] - open.before.fought[f];
        figures.battlesWon = now.won[f] - open.before.won[f];
        figures.citiesTaken = now.taken[f] - open.before.taken[f];
        figures.citiesLost = now.lost[f] - open.before.lost[f];
    }
    if (open.faction >= 1 && open.faction <= kFactions)
        turn.figures[open.faction].reinforcements = open.reinforcements;
    return turn;
}

void Chronicler::CloseInto(Chronicle& record, const Game& game, const OpenTurn& open) const {
    record.Add(Close(game, open));
    const ChronicleTurn& closed = record.turns.back();
    if (open.event) {
        record.events.push_back(*open.event);
        record.events.back().turn = closed.turn;
    }
    if (open.battle &&
        (!record.biggestBattle || open.battle->Fell() > record.biggestBattle->Fell())) {
        record.biggestBattle = *open.battle;
        record.biggestBattle->turn = closed.turn;
        record.biggestBattle->round = closed.round;
    }
}

Chronicle Chronicler::Now(const Game& game) const {
    Chronicle now = record_;
    if (open_) CloseInto(now, game, *open_);
    return now;
}

void Chronicler::IslandEventStruck(const Game& game, int event,
                                   std::span<const StruckArmies> cities) {
    if (!open_ || cities.empty()) return;
    ChronicleEvent kept;
    kept.kind = event;
    kept.faction = game.state.CurrentFaction;
    for (const StruckArmies& city : cities) {
        if (static_cast<int>(kept.cities.size()) == kStruckLimit) break;
        kept.cities.push_back({city.city, city.before, city.after});
        open_->eventGain += city.after - city.before;
    }
    open_->event = std::move(kept);
}

void Chronicler::BattleFought(const Game& game, const FoughtBattle& battle) {
    (void)game;
    if (!open_) return;
    ChronicleBattle kept;
    kept.attacker = battle.attacker;
    kept.defender = battle.defender;
    kept.city = battle.city;
    kept.attackerBefore = battle.attackerBefore;
    kept.attackerAfter = battle.attackerAfter;
    kept.defenderBefore = battle.defenderBefore;
    kept.defenderAfter = battle.defenderAfter;
    kept.taken = battle.taken;
    // A battle in which nothing fell is no story; of two as big, the first.
    if (kept.Fell() < 1 || (open_->battle && open_->battle->Fell() >= kept.Fell())) return;
    open_->battle = kept;
}

std::optional<Chronicle> Chronicler::RecordOfSavedGameOnDisk() const {
    const files::ReadResult save = files::ReadWhole(dir_ / kSaveFileName, kSaveFileLimit);
    const std::optional<SavedGame> saved =
        save.status == files::ReadStatus::Ok ? ParseSavedGame(save.content) : std::nullopt;
    if (!saved) return std::nullopt;
    const files::ReadResult read = files::ReadWhole(dir_ / kChronicleFileName, kChronicleFileLimit);
    if (read.status != files::ReadStatus::Ok) return std::nullopt;
    // Marked as a load of that file marks it.
    return ParseChronicleOf(read.content, HashBytes(FormatSavedGame(*saved)));
}

bool Chronicler::SavingGame(const Game& game) {
    // A host whose writes wait keeps the record for later (FlushWrites).
    if (writes_ != Writes::AtOnce) return true;
    Chronicle coming = Now(game);
    coming.savedGame = SavedGameMark(game, false);
    std::string text = FormatChronicle(coming);
    const std::optional<Chronicle> onDisk = RecordOfSavedGameOnDisk();
    if (onDisk && onDisk->savedGame != coming.savedGame) {
        std::string both = text + FormatChronicle(*onDisk);
        // Two records that would not be read back: the coming one alone.
        if (both.size() <= kChronicleFileLimit) text = std::move(both);
    }
    return files::WriteWhole(dir_ / kChronicleFileName, text);
}

void Chronicler::GameSaved(const Game& game) {
    if (writes_ == Writes::None) return;
    // The turn of the save is kept as it stands, so the story goes on from
    // there when the game is loaded.
    Chronicle kept = Now(game);
    kept.savedGame = SavedGameMark(game, false);
    Keep(FormatChronicle(kept));
}

void Chronicler::Keep(std::string text) {
    pending_ = std::move(text);
    if (writes_ == Writes::AtOnce) FlushWrites();
}

void Chronicler::MoveTo(std::filesystem::path dir) {
    dir_ = std::move(dir);
    pending_.reset();
}

bool Chronicler::FlushWrites() {
    if (!pending_) return true;
    const bool written = files::WriteWhole(dir_ / kChronicleFileName, *pending_);
    pending_.reset();
    return written;
}

}  // namespace veldoria
