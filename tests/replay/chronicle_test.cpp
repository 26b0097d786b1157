// The record of whole games: every golden game's export agrees with its
// dump, keeping the record disturbs nothing, and a saved game continued
// later shows its whole story.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "computer/battle.h"
#include "game/events.h"
#include "game/island.h"
#include "game/map.h"
#include "game/save_file.h"
#include "platform/chronicle.h"
#include "platform/file_names.h"
#include "platform/files.h"
#include "session/chronicler.h"
#include "session/runner.h"
#include "tests/replay/golden_games.h"
#include "tests/support/command.h"
#include "tests/support/fixture.h"
#include "tools/autoplay/autoplay.h"

namespace veldoria::test {
namespace {

namespace fs = std::filesystem;

const fs::path kGolden = fs::path(VELDORIA_SOURCE_DIR) / "tests/replay/golden";

std::vector<std::string> Split(const std::string& text, const std::string& separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find(separator, start)) != std::string::npos;
         start = end + separator.size())
        parts.push_back(text.substr(start, end - start));
    parts.push_back(text.substr(start));
    return parts;
}

// The CSV as rows of named cells.
std::vector<std::map<std::string, std::string>> ReadCsv(const std::string& csv) {
    std::vector<std::string> lines = Split(csv, "\r\n");
    EXPECT_EQ(lines.back(), "");  // the last line ends too
    lines.pop_back();
    const std::vector<std::string> names = Split(lines.at(0), ",");
    std::vector<std::map<std::string, std::string>> rows;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::vector<std::string> cells = Split(lines[i], ",");
        EXPECT_EQ(cells.size(), names.size()) << "row " << i;
        std::map<std::string, std::string>& row = rows.emplace_back();
        for (std::size_t k = 0; k < names.size() && k < cells.size(); ++k) row[names[k]] = cells[k];
    }
    return rows;
}

const char* const kFaction[] = {"", "olympians", "calydonians", "argonauts", "titans"};

std::string DumpValueOf(const std::string& dump, const std::string& name) {
    const std::size_t at = dump.find("\n" + name + " ");
    if (at == std::string::npos) return "";
    const std::size_t start = at + name.size() + 2;
    return dump.substr(start, dump.find('\n', start) - start);
}

std::string FactionOfDumpColour(int colour) {
    switch (colour) {
        case 1:
            return "olympians";
        case 8:
            return "calydonians";
        case 4:
            return "argonauts";
        case 2:
            return "titans";
    }
    return "";
}

class GoldenChronicle : public testing::TestWithParam<const char*> {};

TEST_P(GoldenChronicle, EveryRowHoldsTheIslandAndTheLastOneTheDumpsOwners) {
    TempDir dir;
    WritePictures(dir.path());
    const std::string name = GetParam();
    Chronicler chronicler(dir.path(), Chronicler::Writes::AtOnce);
    std::string script = Slurp(kGolden / (name + ".script"));
    RunResult result =
        RunScript(dir.path(), script, kDefaultMaxTicks, false, kDefaultMaxStillPolls, &chronicler);
    // Keeping the record changes nothing of the game.
    EXPECT_EQ(autoplay::FirstDifference(Slurp(kGolden / (name + ".dump")), result.dump), "");
    // A game that ended on the closing picture is compared with the map at
    // its scoreboard, a key earlier.
    if (result.dump.rfind("phase End", 0) == 0) {
        TempDir again;
        WritePictures(again.path());
        script.erase(script.rfind('\n', script.size() - 2) + 1);
        chronicler = Chronicler(again.path(), Chronicler::Writes::None);
        result = RunScript(again.path(), script, kDefaultMaxTicks, false, kDefaultMaxStillPolls,
                           &chronicler);
        ASSERT_EQ(result.dump.rfind("phase RecordResult", 0), 0u);
    }
    const auto rows = ReadCsv(ChronicleCsv(chronicler.record()));
    ASSERT_GT(rows.size(), 4u);
    int turn = 0;
    for (const auto& row : rows) {
        EXPECT_EQ(std::stoi(row.at("turn")), ++turn);
        int cities = 0;
        for (int f = 1; f <= 4; ++f)
            cities += std::stoi(row.at(std::string("cities_") + kFaction[f]));
        EXPECT_EQ(cities, 43) << name << " turn " << turn;
        // Each city's armies add up to its owner's.
        std::map<std::string, int> sums;
        for (int c = 1; c <= kCities; ++c)
            sums[row.at("owner_" + std::to_string(c))] +=
                std::stoi(row.at("armies_" + std::to_string(c)));
        for (int f = 1; f <= 4; ++f)
            EXPECT_EQ(sums[kFaction[f]], std::stoi(row.at(std::string("armies_") + kFaction[f])))
                << name << " turn " << turn;
    }
    std::map<std::string, int> held, armies;
    std::istringstream dump(result.dump);
    const auto& last = rows.back();
    for (std::string line; std::getline(dump, line);) {
        int city = 0, colour = 0, count = 0;
        if (std::sscanf(line.c_str(), "city %d colour %d armies %d", &city, &colour, &count) != 3)
            continue;
        // The scoreboard (the block it saves from under its window and title)
        // covers a few cities: their owner points show the window, and the
        // record keeps the owner from before it.
        const bool covered = CityX[city] - 1 >= 160 && CityX[city] - 1 <= 490 &&
                             CityY[city] - 1 >= 130 && CityY[city] - 1 <= 344;
        const std::string owner =
            covered ? last.at("owner_" + std::to_string(city)) : FactionOfDumpColour(colour);
        EXPECT_EQ(last.at("owner_" + std::to_string(city)), owner) << name << " city " << city;
        EXPECT_NE(owner, "") << name << " city " << city;
        if (!covered) {
            EXPECT_EQ(std::stoi(last.at("armies_" + std::to_string(city))), count)
                << name << " city " << city;
        }
        ++held[owner];
        armies[owner] += count;
    }
    for (int f = 1; f <= 4; ++f) {
        EXPECT_EQ(std::stoi(last.at(std::string("cities_") + kFaction[f])), held[kFaction[f]]);
        EXPECT_EQ(std::stoi(last.at(std::string("armies_") + kFaction[f])), armies[kFaction[f]]);
    }
}

// The runner's program writes the record as the golden game's CSV has it:
// whatever the program puts between the rules and the record passes on all
// that the rules tell it, the island events too.
TEST_P(GoldenChronicle, TheRunnersProgramWritesTheCsvKeptBesideIt) {
    TempDir dir;
    WritePictures(dir.path());
    const std::string name = GetParam();
    const fs::path out = dir.path() / "out.csv";
    ASSERT_EQ(RunProgram(BuiltProgram("programs/headless/veldoria-headless"),
                         {"--dir", dir.path().string(), "--script",
                          (kGolden / (name + ".script")).string(), "--dump",
                          (dir.path() / "dump.txt").string(), "--chronicle", out.string()},
                         {}, dir.path() / "err.txt"),
              0)
        << Slurp(dir.path() / "err.txt");
    const std::string expected = Slurp(kGolden / (name + ".csv"));
    EXPECT_EQ(autoplay::FirstDifference(expected, Slurp(out)), "");
}

// Stands in front of the record, as the programs' observers do, and notes
// every battle the rules tell of, with the turn the record has open.
class BattleLog final : public ForwardingObserver {
  public:
    explicit BattleLog(Chronicler& record) : record_(record) {}
    void BattleFought(const Game& game, const FoughtBattle& battle) override {
        const Chronicle now = record_.Now(game);
        battles.push_back({now.turns.back().turn, battle});
        ForwardingObserver::BattleFought(game, battle);
    }
    struct Seen {
        std::int32_t turn;
        FoughtBattle battle;
    };
    std::vector<Seen> battles;

  private:
    GameObserver& Next(const Game&) override { return record_; }
    Chronicler& record_;
};

int Fell(const FoughtBattle& b) {
    return b.attackerBefore - b.attackerAfter + b.defenderBefore - b.defenderAfter;
}

// The biggest battle the record keeps is the one in which the most armies
// fell, as counted apart from it: every battle the rules told of is one the
// turns' figures count, and in a turn of one battle and no island event its
// armies fallen are what the island lost in that turn.
TEST_P(GoldenChronicle, KeepsTheBiggestBattleAsTheIslandCountsIt) {
    TempDir dir;
    WritePictures(dir.path());
    Chronicler chronicler(dir.path(), Chronicler::Writes::AtOnce);
    BattleLog log(chronicler);
    RunScript(dir.path(), Slurp(kGolden / (std::string(GetParam()) + ".script")), kDefaultMaxTicks,
              false, kDefaultMaxStillPolls, &log);
    const Chronicle& record = chronicler.record();
    std::map<std::int32_t, int> fought, events;  // by turn
    for (const ChronicleTurn& turn : record.turns)
        for (int f = 1; f <= kFactions; ++f) fought[turn.turn] += turn.figures[f].battlesFought;
    for (const ChronicleEvent& event : record.events) ++events[event.turn];
    std::map<std::int32_t, int> seen;
    const BattleLog::Seen* biggest = nullptr;
    for (const BattleLog::Seen& s : log.battles) {
        ++seen[s.turn];
        if (biggest == nullptr || Fell(s.battle) > Fell(biggest->battle)) biggest = &s;
    }
    int checked = 0;
    for (const ChronicleTurn& turn : record.turns) {
        // Each battle has two sides in the figures.
        EXPECT_EQ(fought[turn.turn], 2 * seen[turn.turn]) << "turn " << turn.turn;
        if (seen[turn.turn] != 1 || events[turn.turn] != 0) continue;
        const auto it = std::find_if(log.battles.begin(), log.battles.end(),
                                     [&](const BattleLog::Seen& s) { return s.turn == turn.turn; });
        EXPECT_EQ(Fell(it->battle), turn.armiesLost) << "turn " << turn.turn;
        ++checked;
    }
    if (log.battles.empty()) {
        EXPECT_FALSE(record.biggestBattle.has_value());
        return;
    }
    EXPECT_GT(checked, 0);
    ASSERT_TRUE(record.biggestBattle.has_value());
    const ChronicleBattle& kept = *record.biggestBattle;
    EXPECT_EQ(kept.Fell(), Fell(biggest->battle));
    EXPECT_EQ(kept.turn, biggest->turn);
    EXPECT_EQ(kept.attacker, biggest->battle.attacker);
    EXPECT_EQ(kept.defender, biggest->battle.defender);
    EXPECT_EQ(kept.city, biggest->battle.city);
    EXPECT_EQ(kept.taken, biggest->battle.taken);
    const auto turn = std::find_if(record.turns.begin(), record.turns.end(),
                                   [&](const ChronicleTurn& t) { return t.turn == kept.turn; });
    ASSERT_NE(turn, record.turns.end());
    EXPECT_EQ(kept.round, turn->round);
    // No battle costs more than its whole turn lost.
    if (events[kept.turn] == 0) {
        EXPECT_LE(kept.Fell(), turn->armiesLost);
    }
}

INSTANTIATE_TEST_SUITE_P(Games, GoldenChronicle, test::GoldenGames(), test::GoldenName);

// The record the runner's program keeps beside a saved game holds the
// biggest battle as a record kept in the rules' own run does: the program's
// observer passes the battles on.
TEST(SavedChronicle, TheRunnersProgramKeepsTheBiggestBattleBesideTheSave) {
    for (const char* name : {"save-load", "several-save-load"}) {
        SCOPED_TRACE(name);
        const fs::path script = kGolden / (std::string(name) + ".script");
        TempDir ran;
        WritePictures(ran.path());
        ASSERT_EQ(RunProgram(BuiltProgram("programs/headless/veldoria-headless"),
                             {"--dir", ran.path().string(), "--script", script.string(), "--dump",
                              (ran.path() / "dump.txt").string(), "--chronicle",
                              (ran.path() / "out.csv").string()},
                             {}, ran.path() / "err.txt"),
                  0)
            << Slurp(ran.path() / "err.txt");
        TempDir kept;
        WritePictures(kept.path());
        Chronicler chronicler(kept.path(), Chronicler::Writes::AtOnce);
        RunScript(kept.path(), Slurp(script), kDefaultMaxTicks, false, kDefaultMaxStillPolls,
                  &chronicler);
        const std::string file = Slurp(ran.path() / std::string(kChronicleFileName));
        EXPECT_EQ(file, Slurp(kept.path() / std::string(kChronicleFileName)));
        const std::optional<Chronicle> record = ParseChronicle(file);
        ASSERT_TRUE(record.has_value());
        ASSERT_TRUE(record->biggestBattle.has_value());
        // The game loaded goes on with it.
        ASSERT_TRUE(chronicler.record().biggestBattle.has_value());
        EXPECT_GE(chronicler.record().biggestBattle->Fell(), record->biggestBattle->Fell());
    }
}

// Battles: each has one winner, and every city taken is a city lost.
TEST(GoldenChronicle, BattlesAndCitiesAddUp) {
    TempDir dir;
    WritePictures(dir.path());
    Chronicler chronicler(dir.path(), Chronicler::Writes::None);
    RunScript(dir.path(), Slurp(kGolden / "won-level1.script"), kDefaultMaxTicks, false,
              kDefaultMaxStillPolls, &chronicler);
    int fought = 0, won = 0, taken = 0, lost = 0, reinforced = 0;
    for (const ChronicleTurn& turn : chronicler.record().turns) {
        for (int f = 1; f <= 4; ++f) {
            fought += turn.figures[f].battlesFought;
            won += turn.figures[f].battlesWon;
            taken += turn.figures[f].citiesTaken;
            lost += turn.figures[f].citiesLost;
            if (f != turn.faction) {
                EXPECT_EQ(turn.figures[f].reinforcements, 0);
            }
        }
        reinforced += turn.figures[turn.faction].reinforcements;
    }
    EXPECT_GT(won, 0);
    EXPECT_EQ(fought, 2 * won);
    EXPECT_EQ(taken, lost);
    EXPECT_GT(reinforced, 0);
    EXPECT_EQ(chronicler.record().turns.back().figures[1].cities, 43);
}

// How each golden game ended, as its record says, with the level and the
// one person's faction; the rounds count every faction's turn once, and the
// time runs on to the end.
TEST(GoldenChronicle, SaysHowTheGameEndedInRoundsAndTime) {
    struct Case {
        const char* game;
        ChronicleEnding ending;
        int winner;
    };
    const Case cases[] = {
        {"won-level1", ChronicleEnding::Won, 1},    {"lost", ChronicleEnding::Won, 4},
        {"conceded", ChronicleEnding::Conceded, 0}, {"watched-fast", ChronicleEnding::Won, 4},
        {"save-load", ChronicleEnding::Playing, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.game);
        TempDir dir;
        WritePictures(dir.path());
        Chronicler chronicler(dir.path(), Chronicler::Writes::None);
        const RunResult result =
            RunScript(dir.path(), Slurp(kGolden / (std::string(c.game) + ".script")),
                      kDefaultMaxTicks, false, kDefaultMaxStillPolls, &chronicler);
        const Chronicle& record = chronicler.record();
        EXPECT_EQ(record.ending, c.ending);
        EXPECT_EQ(record.winner, c.winner);
        EXPECT_EQ(std::to_string(record.level), DumpValueOf(result.dump, "Level"));
        EXPECT_EQ(record.people, (std::array<bool, 5>{false, true, false, false, false}));
        ASSERT_FALSE(record.turns.empty());
        std::array<int, kFactions + 1> inRound{};
        int round = 1;
        std::int64_t ticks = 0;
        for (const ChronicleTurn& turn : record.turns) {
            if (turn.round != round) {
                EXPECT_EQ(turn.round, round + 1) << "turn " << turn.turn;
                round = turn.round;
                inRound = {};
            }
            EXPECT_EQ(++inRound[turn.faction], 1) << "turn " << turn.turn;
            EXPECT_GE(turn.ticks, ticks) << "turn " << turn.turn;
            ticks = turn.ticks;
        }
        EXPECT_GT(ticks, 0);
    }
}

// The story shows once the player has left a game's scoreboard, for the
// quit or a new game, and then still holds the game just ended; a game
// still at its scoreboard, or never scored, has not asked for it.
TEST(GoldenChronicle, TheStoryIsDueOnceTheScoreboardIsLeft) {
    struct Case {
        const char* game;
        const char* more;  // script lines after the game's own
        int due;
    };
    const Case cases[] = {
        {"won-level1", "", 0},                   // ends at its scoreboard
        {"won-level1", "at 611600 key N\n", 1},  // a new game from the scoreboard
        {"save-load", "", 0},                    // never scored
        {"watched-fast", "", 1},                 // quits from the scoreboard
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.game) + " + \"" + c.more + "\"");
        TempDir dir;
        WritePictures(dir.path());
        Chronicler chronicler(dir.path(), Chronicler::Writes::None);
        int due = 0;
        std::size_t turnsShown = 0;
        chronicler.afterScoreboard = [&] {
            ++due;
            turnsShown = chronicler.record().turns.size();
        };
        RunScript(dir.path(), Slurp(kGolden / (std::string(c.game) + ".script")) + c.more,
                  kDefaultMaxTicks, false, kDefaultMaxStillPolls, &chronicler);
        EXPECT_EQ(due, c.due);
        if (c.due > 0) {
            EXPECT_GT(turnsShown, 0u);
        }
    }
}

// The save-load game saves in its second turn, starts a new game and loads:
// its record runs on without a gap, and the file beside the saved game
// holds the turns up to the save.
TEST(SavedChronicle, AGameLoadedGoesOnWithItsStory) {
    TempDir dir;
    WritePictures(dir.path());
    Chronicler chronicler(dir.path(), Chronicler::Writes::AtOnce);
    RunScript(dir.path(), Slurp(kGolden / "save-load.script"), kDefaultMaxTicks, false,
              kDefaultMaxStillPolls, &chronicler);
    const Chronicle& record = chronicler.record();
    EXPECT_FALSE(record.EarlierUnknown());
    const std::optional<Chronicle> kept =
        ParseChronicle(Slurp(dir.path() / std::string(kChronicleFileName)));
    ASSERT_TRUE(kept.has_value());
    ASSERT_LT(kept->turns.size(), record.turns.size());
    for (std::size_t i = 0; i < kept->turns.size(); ++i)
        EXPECT_EQ(kept->turns[i], record.turns[i]) << i;
    for (std::size_t i = 0; i < record.turns.size(); ++i)
        EXPECT_EQ(record.turns[i].turn, static_cast<int>(i) + 1);
}

// A game loaded from the saved game of save-load, with the record that was
// kept beside it, a damaged one, one of another saved game, or none.
TEST(SavedChronicle, AGameWhoseEarlierTurnsAreUnknownSaysSo) {
    TempDir first;
    WritePictures(first.path());
    Chronicler writer(first.path(), Chronicler::Writes::AtOnce);
    RunScript(first.path(), Slurp(kGolden / "save-load.script"), kDefaultMaxTicks, false,
              kDefaultMaxStillPolls, &writer);
    const std::string save = Slurp(first.path() / std::string(kSaveFileName));
    const std::string kept = Slurp(first.path() / std::string(kChronicleFileName));
    std::string otherSave = kept;
    otherSave.replace(otherSave.find("saved ") + 6, 4, "ffff");
    std::string damaged = kept;
    damaged.replace(damaged.rfind('\n', damaged.size() - 2) + 1, 2, "x ");
    struct Case {
        const char* what;
        std::optional<std::string> record;
        bool known;
    };
    const Case cases[] = {{"its own record", kept, true},
                          {"a damaged record", damaged, false},
                          {"the record of another saved game", otherSave, false},
                          {"no record", std::nullopt, false}};
    const std::string load = "clock 09:15:00.00\nat 606332 key L\nat 606339 key Space\n";
    for (const Case& c : cases) {
        TempDir dir;
        WritePictures(dir.path());
        Put(dir.path() / std::string(kSaveFileName), save);
        if (c.record) Put(dir.path() / std::string(kChronicleFileName), *c.record);
        Chronicler chronicler(dir.path(), Chronicler::Writes::None);
        RunScript(dir.path(), load, kDefaultMaxTicks, false, kDefaultMaxStillPolls, &chronicler);
        const Chronicle& record = chronicler.record();
        EXPECT_EQ(record.EarlierUnknown(), !c.known) << c.what;
        const std::size_t keptTurns = ParseChronicle(kept)->turns.size();
        EXPECT_EQ(record.turns.size(), c.known ? keptTurns + 1 : 1u) << c.what;
        EXPECT_EQ(record.turns.back().turn, static_cast<int>(record.turns.size())) << c.what;
        // A damaged record is left on disk as it was.
        if (c.record) {
            EXPECT_EQ(Slurp(dir.path() / std::string(kChronicleFileName)), *c.record);
        }
    }
}

// The mark a load of the saved game in this file's bytes gives its record.
std::uint64_t MarkOfSaveOnDisk(const fs::path& dir) {
    const std::optional<SavedGame> saved = ParseSavedGame(Slurp(dir / std::string(kSaveFileName)));
    return saved ? HashBytes(FormatSavedGame(*saved)) : 0;
}

// A save that fails or is killed at any of its writes (the record before the
// saved game, the saved game, the record after it) leaves beside the saved
// game on disk, old or new, that saved game's own record; only a save whose
// saved game is on disk says GAME SAVED.
TEST(SavedChronicle, EveryFailureOrKillOfASaveLeavesTheRecordOfTheSavedGameOnDisk) {
    std::string script = Slurp(kGolden / "save-load.script");
    script.erase(script.find("at 606957 key 3\n") + 16);  // up to the save, in the quit menu
    const auto run = [&script](const fs::path& dir) {
        Chronicler chronicler(dir, Chronicler::Writes::AtOnce);
        const RunResult result =
            RunScript(dir, script, kDefaultMaxTicks, false, kDefaultMaxStillPolls, &chronicler);
        return std::make_pair(result, chronicler.record().turns.size());
    };
    // An older saved game of another map, with its own record of one turn.
    TempDir first;
    WritePictures(first.path());
    run(first.path());
    std::optional<SavedGame> older =
        ParseSavedGame(Slurp(first.path() / std::string(kSaveFileName)));
    ASSERT_TRUE(older.has_value());
    older->Armies[1] += 1;
    const std::string oldSave = FormatSavedGame(*older);
    std::optional<Chronicle> oldRecord =
        ParseChronicle(Slurp(first.path() / std::string(kChronicleFileName)));
    ASSERT_TRUE(oldRecord.has_value());
    oldRecord->turns.resize(1);
    oldRecord->biggestBattle.reset();  // fought after that turn
    oldRecord->savedGame = HashBytes(oldSave);
    const auto withOlderSave = [&](const fs::path& dir) {
        WritePictures(dir);
        Put(dir / std::string(kSaveFileName), oldSave);
        Put(dir / std::string(kChronicleFileName), FormatChronicle(*oldRecord));
    };
    // The new game leaves the saved game on file (D), then plays as before.
    script.insert(script.find('\n') + 1, "key D\n");
    TempDir clean;
    withOlderSave(clean.path());
    const auto [saved, turns] = run(clean.path());
    const std::string newSave = Slurp(clean.path() / std::string(kSaveFileName));
    ASSERT_NE(newSave, oldSave);
    const std::optional<Chronicle> newRecord =
        ParseChronicle(Slurp(clean.path() / std::string(kChronicleFileName)));
    ASSERT_TRUE(newRecord.has_value()) << "a clean save leaves one record";
    ASSERT_GT(turns, 1u);
    struct Case {
        const char* what;
        int at;     // the write of the save's three that fails first
        bool kill;  // and every write after it (the game was killed there)
        bool saved;
    };
    const Case cases[] = {
        {"killed before the record", 1, true, false},
        {"killed before the saved game", 2, true, false},
        {"killed before the last record", 3, true, true},
        {"the first record's write fails", 1, false, false},
        {"the saved game's write fails", 2, false, false},
        {"the last record's write fails", 3, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        withOlderSave(dir.path());
        int writes = 0;
        files::SetWriteFault([&](const fs::path& target) {
            const fs::path name = target.filename();
            if (name != kSaveFileName && name != kChronicleFileName) return false;
            ++writes;
            return c.kill ? writes >= c.at : writes == c.at;
        });
        const auto [result, ignored] = run(dir.path());
        files::SetWriteFault(nullptr);
        EXPECT_EQ(writes, c.at) << "a failed write ends the save";
        const std::string onDisk = Slurp(dir.path() / std::string(kSaveFileName));
        EXPECT_EQ(onDisk, c.saved ? newSave : oldSave);
        const std::optional<Chronicle> record = ParseChronicleOf(
            Slurp(dir.path() / std::string(kChronicleFileName)), MarkOfSaveOnDisk(dir.path()));
        ASSERT_TRUE(record.has_value());
        EXPECT_EQ(record->turns, c.saved ? newRecord->turns : oldRecord->turns);
        // A failed save sounds the error tone; one whose saved game is in
        // place sounds as the clean save does.
        if (c.saved) {
            EXPECT_EQ(DumpValueOf(result.dump, "tones"), DumpValueOf(saved.dump, "tones"));
        } else {
            EXPECT_NE(DumpValueOf(result.dump, "tones"), DumpValueOf(saved.dump, "tones"));
        }
        // No temporary file is left behind by the failed writes.
        for (const auto& entry : fs::directory_iterator(dir.path()))
            EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos)
                << entry.path();
    }
}

// A run stopped in the middle of a faction's turn ends its record on that
// turn as the rules hold it: every city has its owner (a flashing one the
// owner it is painted back to), and the armies are the rules' own, an
// island event's changes so far included.  Each case is stopped at every
// tick in turn, flashes and all.
TEST(StoppedChronicle, TheLastRowIsTheTurnAsTheRulesHoldIt) {
    struct Case {
        const char* what;
        int ticks;  // the stops tried: after 1 .. ticks ticks
        std::function<void(Game&)> play;
    };
    const Case cases[] = {
        {"an earthquake", 130, [](Game& game) { StrikeIslandEvent(game, kEarthquake); }},
        {"a rebellion", 130, [](Game& game) { StrikeIslandEvent(game, kRebellion); }},
        {"good weather", 110, [](Game& game) { StrikeIslandEvent(game, kGoodWeather); }},
        {"a computer battle", 16,
         [](Game& game) {
             AttackerView view;
             view.hasForeign = true;
             view.target = 2;
             AttackMarks marks;
             FightBattle(game, FactionColour[2], 1, view, marks);
         }},
    };
    for (const Case& c : cases) {
        for (int stop = 1; stop <= c.ticks; ++stop) {
            SCOPED_TRACE(std::string(c.what) + ", stopped after " + std::to_string(stop) +
                         " ticks");
            TestGame t(1000);
            t.SetAll(FactionColour[3], 30);
            t.SetCity(1, FactionColour[2], 60);
            t.SetCity(2, FactionColour[4], 50);
            t.SetCity(5, FactionColour[2], 40);
            GameState& state = t.game.state;
            state.CurrentFaction = 2;
            state.Reinforcements = 7;
            state.Speed = 3;
            state.ProductionCentreCount = 3;
            state.ProductionCentres = {0, 5, 17, 30};
            Chronicler chronicler(t.dir.path(), Chronicler::Writes::None);
            chronicler.PhaseBegins(t.game, Phase::TurnStart);
            t.host.LimitTicks(static_cast<std::uint64_t>(stop));
            try {
                c.play(t.game);
            } catch (const ScriptEnded&) {
            }
            chronicler.PhaseBegins(t.game, Phase::End);
            const Chronicle& record = chronicler.record();
            ASSERT_EQ(record.turns.size(), 1u);
            const ChronicleTurn& turn = record.turns.back();
            EXPECT_EQ(turn.faction, 2);
            EXPECT_EQ(turn.figures[2].reinforcements, 7);
            std::array<int, kFactions + 1> armies{};
            for (int city = 1; city <= kCities; ++city) {
                const int owner = city == 1 || city == 5 ? 2 : city == 2 ? 4 : 3;
                EXPECT_EQ(turn.owners[city], owner) << "city " << city;
                armies[owner] += state.Armies[city];
            }
            for (int f = 1; f <= kFactions; ++f)
                EXPECT_EQ(turn.figures[f].armies, armies[f]) << "faction " << f;
        }
    }
}

// A new game in the same run begins a record of its own: the story of the
// game before is not carried into it.
TEST(GameChronicle, ANewGameBeginsAFreshRecord) {
    TestGame t;
    t.SetAll(FactionColour[3], 5);
    Chronicler chronicler(t.dir.path(), Chronicler::Writes::None);
    GameState& state = t.game.state;
    const auto playOneTurn = [&] {
        state.TurnCounter = 0;
        chronicler.PhaseBegins(t.game, Phase::NextTurn);  // the game is set up
        state.TurnCounter = 1;
        state.CurrentFaction = 3;
        state.Reinforcements = 4;
        chronicler.PhaseBegins(t.game, Phase::TurnStart);
        chronicler.PhaseBegins(t.game, Phase::ComputerTurn);
        chronicler.PhaseBegins(t.game, Phase::NextTurn);
    };
    playOneTurn();
    ASSERT_EQ(chronicler.record().turns.size(), 1u);
    chronicler.PhaseBegins(t.game, Phase::NewGame);
    playOneTurn();
    ASSERT_EQ(chronicler.record().turns.size(), 1u);
    EXPECT_EQ(chronicler.record().turns[0].turn, 1);
    EXPECT_FALSE(chronicler.record().EarlierUnknown());
}

// The rules tell the record what each island event did, city by city, and
// the turn's battle losses leave the event's changes out; the factions
// people play and the level come from the game, and a game given up for a
// new one was left.
TEST(GameChronicle, KeepsTheEventsWhoPlayedAndAGameLeft) {
    for (const int event : {kRebellion, kEarthquake, kFlooding, kGoodWeather}) {
        SCOPED_TRACE(EventKey(event));
        TestGame t(1000);
        t.SetAll(FactionColour[3], 30);
        t.SetCity(1, FactionColour[2], 60);
        t.SetCity(5, FactionColour[2], 40);
        GameState& state = t.game.state;
        state.Level = 4;
        state.CurrentFaction = 2;
        state.Reinforcements = 7;
        state.ProductionCentreCount = 3;
        state.ProductionCentres = {0, 5, 17, 30};
        t.game.players.Add(4);
        Chronicler chronicler(t.dir.path(), Chronicler::Writes::None);
        t.game.observer = &chronicler;
        state.TurnCounter = 0;
        chronicler.PhaseBegins(t.game, Phase::NextTurn);
        state.TurnCounter = 1;
        chronicler.PhaseBegins(t.game, Phase::TurnStart);
        const auto before = state.Armies;
        StrikeIslandEvent(t.game, event);
        chronicler.PhaseBegins(t.game, Phase::ComputerTurn);
        chronicler.PhaseBegins(t.game, Phase::NextTurn);
        const Chronicle& record = chronicler.record();
        ASSERT_EQ(record.events.size(), 1u);
        const ChronicleEvent& kept = record.events[0];
        EXPECT_EQ(kept.kind, event);
        EXPECT_EQ(kept.turn, 1);
        EXPECT_EQ(kept.faction, 2);
        std::vector<int> struck;
        for (const StruckCity& city : kept.cities) {
            struck.push_back(city.city);
            EXPECT_EQ(city.before, before[city.city]) << "city " << city.city;
            EXPECT_EQ(city.after, state.Armies[city.city]) << "city " << city.city;
        }
        for (int c = 1; c <= kCities; ++c)
            if (state.Armies[c] != before[c]) {
                EXPECT_NE(std::find(struck.begin(), struck.end(), c), struck.end()) << c;
            }
        if (event == kRebellion) {
            EXPECT_EQ(struck.size(), 1u);
            EXPECT_TRUE(struck[0] == 1 || struck[0] == 5);
        }
        if (event == kGoodWeather) {
            EXPECT_EQ(struck, (std::vector<int>{5, 17, 30}));
        }
        if (event == kEarthquake || event == kFlooding) {
            ASSERT_EQ(struck.size(), 4u);
            EXPECT_EQ(struck[3], struck[0] + 3);
        }
        // No battle was fought; the 7 reinforcements were never placed, so
        // they are all the turn's losses.
        EXPECT_EQ(record.turns[0].armiesLost, 7);
        EXPECT_EQ(record.level, 4);
        EXPECT_EQ(record.people, (std::array<bool, 5>{false, true, false, false, true}));
        EXPECT_EQ(record.ending, ChronicleEnding::Playing);
        chronicler.PhaseBegins(t.game, Phase::NewGame);
        EXPECT_EQ(chronicler.record().ending, ChronicleEnding::Left);
        EXPECT_EQ(chronicler.record().winner, 0);
        EXPECT_NE(ChronicleCsv(chronicler.record()).find(",1,0,0,1,4,,left\r\n"),
                  std::string::npos);
    }
}

}  // namespace
}  // namespace veldoria::test
