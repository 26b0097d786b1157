// The chronicle's file and its export.
#include "platform/chronicle.h"

#include <charconv>

#include "platform/host.h"

namespace veldoria {

// Keeps a game's record turn by turn, writes it as line-based text, reads that text back under
// strict checks, and exports it as CSV. Chronicle::Add numbers the rounds and trims old turns.
// FormatChronicle writes the newest layout, and ParseChronicle reads it and two older ones through
// the small cursors Lines and Words, giving nothing at the first fault. ParseChronicleOf cuts a
// text into records and hands them to ParseChronicle until one bears the wanted mark. The key
// functions here serve both the file and the CSV, so a changed faction or ending key would make
// existing files unreadable.
std::string FactionKey(int faction) {
    if (faction < 1 || faction > kFactions) return "";
    std::string key = FactionName[faction];
    // Only A to Z are changed, with no locale involved, so the key does not vary with the
    // machine's settings. ParsePeople compares file text with it letter for letter.
    for (char& ch : key)
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    return key;
}

// The words appear in the CSV alone; the record's file keeps the number, which ParseEvent holds to
// 1..4.
std::string EventKey(int kind) {
    switch (kind) {
        case 1:
            return "rebellion";
        case 2:
            return "earthquake";
        case 3:
            return "flooding";
        case 4:
            return "good_weather";
        default:
            return "";
    }
}

// ParseEnding recognises an ending by comparing the file's word with this function's result, so
// writer and reader cannot drift apart. A value outside the enum reads as "playing".
std::string EndingKey(ChronicleEnding ending) {
    switch (ending) {
        case ChronicleEnding::Won:
            return "won";
        case ChronicleEnding::Conceded:
            return "conceded";
        case ChronicleEnding::Left:
            return "left";
        default:
            return "playing";
    }
}

namespace {

// The first version kept no city's armies, time, events, players, level or
// ending, the second no battle; both are still read, those left unknown.
constexpr std::string_view kHeaderV1 = "VELDORIA CHRONICLE 1";
constexpr std::string_view kHeaderV2 = "VELDORIA CHRONICLE 2";
// The header FormatChronicle writes. A later version must keep the same length and differ in the
// last character only: ParseChronicleOf cuts one character off this string to search for the
// headers of the other versions as well.
constexpr std::string_view kHeader = "VELDORIA CHRONICLE 3";
constexpr int kFigures = 8;
// The largest value of each figure: cities, armies (43 cities of 9999),
// regions, then the counts of one turn.
constexpr std::array<std::int32_t, kFigures> kFigureLimit = {
    kCities, kCities* kMaxArmies, kRegions, 99999, 99999, 99999, 99999, 99999};

// Pointers into f, so that ParseTurn can fill the figures in a loop; they last only as long as f
// does. The order must stay that of ValuesOf, kFigureLimit and the column names in ChronicleCsv,
// or numbers are read, checked or labelled as the wrong figure.
std::array<std::int32_t*, kFigures> FieldsOf(FactionFigures& f) {
    return {&f.cities,        &f.armies,     &f.regions,     &f.reinforcements,
            &f.battlesFought, &f.battlesWon, &f.citiesTaken, &f.citiesLost};
}
// The same order as FieldsOf, for the writers: the file's turn lines and the CSV rows both take
// their figures from here.
std::array<std::int32_t, kFigures> ValuesOf(const FactionFigures& f) {
    return {f.cities,        f.armies,     f.regions,     f.reinforcements,
            f.battlesFought, f.battlesWon, f.citiesTaken, f.citiesLost};
}

// Reads blank-separated words and numbers from one line of the file.
class Words {
  public:
    // Holds a view, not a copy: the text must outlive the reader and the words it returns. Copying
    // a Words copies its position, which ParseTurn and ParseBattle use to look one word ahead.
    explicit Words(std::string_view line) : line_(line) {}
    std::string_view Next() {
        while (pos_ < line_.size() && line_[pos_] == ' ') ++pos_;
        const std::size_t start = pos_;
        while (pos_ < line_.size() && line_[pos_] != ' ') ++pos_;
        // At the end of the line this is an empty word, which Number refuses, so a line that is
        // too short fails at its first missing number.
        return line_.substr(start, pos_ - start);
    }
    // A whole number 0..limit, or nothing.
    std::optional<std::int64_t> Number(std::int64_t limit) {
        const std::string_view word = Next();
        std::int64_t value = 0;
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
        // The whole word must be digits: "12a" stops before the word's end, and a value too big
        // for 64 bits sets the error. The sign is parsed, so "-1" needs the test against 0. The
        // word is used up even when it is refused.
        if (word.empty() || error != std::errc() || end != word.data() + word.size() || value < 0 ||
            value > limit)
            return std::nullopt;
        return value;
    }
    // Blanks at the end of a line are allowed; another word is not. The parsers call this last, to
    // refuse a line that holds more than it should.
    bool AtEnd() {
        while (pos_ < line_.size() && line_[pos_] == ' ') ++pos_;
        return pos_ == line_.size();
    }

  private:
    std::string_view line_;
    std::size_t pos_ = 0;
};

// Splits the text at its line ends; the last line must end too.
class Lines {
  public:
    explicit Lines(std::string_view text) : text_(text) {}
    std::optional<std::string_view> Next() {
        const std::size_t end = text_.find('\n', pos_);
        // A last line without its line end counts as missing, so a file cut off in the middle of a
        // line is refused rather than read with a shortened number.
        if (end == std::string_view::npos) return std::nullopt;
        const std::string_view line = text_.substr(pos_, end - pos_);
        // Steps over the line end, so after the last line the position equals the text's size,
        // which is what AtEnd tests. A carriage return would stay in the line and fail the header
        // comparison.
        pos_ = end + 1;
        return line;
    }
    bool AtEnd() const { return pos_ == text_.size(); }

  private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

// The cities, armies and regions agree with the owners: no file the game
// writes says otherwise.
bool Agrees(const ChronicleTurn& turn) {
    // One count for each owner, 0 being nobody. The owners index this array, so they must already
    // be within 0..kFactions, as ParseTurn makes sure before it calls. The count for nobody is not
    // compared, as no figures are kept for it.
    std::array<int, kFactions + 1> held{};
    for (int c = 1; c <= kCities; ++c) ++held[turn.owners[c]];
    for (int f = 1; f <= kFactions; ++f)
        if (turn.figures[f].cities != held[f]) return false;
    return true;
}

// A turn's place in the factions' order from the opener's.
int PlaceOf(int faction, int opener) {
    // Counts from 0 at the opener. With opener 3 the order 3, 4, 1, 2 gets the places 0, 1, 2, 3:
    // for faction 1, (1 - 3 + 4) % 4 = 2. Adding kFactions keeps the sum from going below zero,
    // where % would give a negative place.
    return (faction - opener + kFactions) % kFactions;
}

// The cities' armies agree with each faction's.
bool ArmiesAgree(const ChronicleTurn& turn) {
    // Works like Agrees, but adds up armies. It can be asked only of a line that lists the cities'
    // armies, so an older record's army figures stay unchecked against its cities.
    std::array<std::int64_t, kFactions + 1> held{};
    for (int c = 1; c <= kCities; ++c) held[turn.owners[c]] += turn.armies[c];
    for (int f = 1; f <= kFactions; ++f)
        if (turn.figures[f].armies != held[f]) return false;
    return true;
}

// One turn's line; version 2 adds the round after the number, and the
// time, the battles' losses and the cities' armies at the end.
std::optional<ChronicleTurn> ParseTurn(std::string_view line, std::int32_t previous,
                                       std::int32_t previousRound, bool v2) {
    Words words(line);
    ChronicleTurn turn;
    // The limit fits in 32 bits, so the casts below lose nothing.
    const auto number = words.Number(1'000'000'000);
    // Turn numbers must rise strictly. The caller starts with previous at 0, so the first is at
    // least 1, but numbers may be skipped.
    if (!number || *number <= previous) return std::nullopt;
    if (v2) {
        const auto round = words.Number(1'000'000'000);
        // Unlike the turn number the round may repeat, since several factions play in one round;
        // it may not go back.
        if (!round || *round < 1 || *round < previousRound) return std::nullopt;
        turn.round = static_cast<std::int32_t>(*round);
    }
    const auto faction = words.Number(kFactions);
    if (!faction || *faction < 1) return std::nullopt;
    turn.turn = static_cast<std::int32_t>(*number);
    turn.faction = static_cast<std::int32_t>(*faction);
    const std::string_view owners = words.Next();
    // The owners are one word with one digit a city, city 1 first, so its length must be exactly
    // the number of cities. This also keeps the index below inside the word.
    if (owners.size() != kCities) return std::nullopt;
    for (int c = 1; c <= kCities; ++c) {
        const char ch = owners[c - 1];
        if (ch < '0' || ch > '0' + kFactions) return std::nullopt;
        turn.owners[c] = static_cast<std::uint8_t>(ch - '0');
    }
    for (int f = 1; f <= kFactions; ++f) {
        const auto fields = FieldsOf(turn.figures[f]);
        for (int i = 0; i < kFigures; ++i) {
            const auto value = words.Number(kFigureLimit[i]);
            if (!value) return std::nullopt;
            *fields[i] = static_cast<std::int32_t>(*value);
        }
    }
    if (v2) {
        const auto ticks = words.Number(1'000'000'000'000);
        // The most armies the island can hold, plus 99999, the limit the reinforcements of a turn
        // have: 43 * 9999 + 99999 = 529956.
        const auto lost = words.Number(kCities * kMaxArmies + 99999);
        if (!ticks || !lost) return std::nullopt;
        turn.ticks = *ticks;
        turn.armiesLost = static_cast<std::int32_t>(*lost);
        // Looks ahead on a copy: "-" stands for armies not known, and only then is the copy's
        // position taken over. Otherwise words still stands before the first city's number.
        Words rest = words;
        if (rest.Next() == "-") {
            words = rest;
        } else {
            turn.armiesKnown = true;
            for (int c = 1; c <= kCities; ++c) {
                const auto armies = words.Number(kMaxArmies);
                if (!armies) return std::nullopt;
                turn.armies[c] = static_cast<std::int16_t>(*armies);
            }
            if (!ArmiesAgree(turn)) return std::nullopt;
        }
    }
    // Last, because Agrees needs the owners and every faction's figures to be filled in. Armies
    // lost and regions are held to their ranges only.
    if (!words.AtEnd() || !Agrees(turn)) return std::nullopt;
    return turn;
}

// One event's line: turn, kind, faction, the count of cities and each
// city's number, armies before and after.
std::optional<ChronicleEvent> ParseEvent(std::string_view line) {
    Words words(line);
    ChronicleEvent event;
    // All four numbers are read before any is tested. That is harmless, as a failed one gives
    // nothing and the test below refuses the line before a value is used.
    const auto turn = words.Number(1'000'000'000);
    const auto kind = words.Number(4);
    const auto faction = words.Number(kFactions);
    // The count is limited before the loop, so a damaged number cannot make it run long or the
    // list of cities grow.
    const auto count = words.Number(kStruckLimit);
    if (!turn || !kind || !faction || !count || *kind < 1 || *faction < 1 || *count < 1)
        return std::nullopt;
    event.turn = static_cast<std::int32_t>(*turn);
    event.kind = static_cast<std::int32_t>(*kind);
    event.faction = static_cast<std::int32_t>(*faction);
    for (std::int64_t i = 0; i < *count; ++i) {
        const auto city = words.Number(kCities);
        const auto before = words.Number(kMaxArmies);
        const auto after = words.Number(kMaxArmies);
        if (!city || *city < 1 || !before || !after) return std::nullopt;
        event.cities.push_back({static_cast<std::int32_t>(*city),
                                static_cast<std::int32_t>(*before),
                                static_cast<std::int32_t>(*after)});
    }
    if (!words.AtEnd()) return std::nullopt;
    return event;
}

// "olympians,titans": the factions people played, each once, in any order.
std::optional<std::array<bool, kFactions + 1>> ParsePeople(std::string_view list) {
    std::array<bool, kFactions + 1> people{};
    while (!list.empty()) {
        const std::size_t comma = list.find(',');
        const std::string_view name = list.substr(0, comma);
        int faction = 0;
        for (int f = 1; f <= kFactions; ++f)
            if (name == FactionKey(f)) faction = f;
        // An unknown name, an empty one as in "olympians,,titans", and a name given twice are all
        // refused.
        if (faction == 0 || people[faction]) return std::nullopt;
        people[faction] = true;
        if (comma == std::string_view::npos) break;
        list.remove_prefix(comma + 1);
        // A comma must be followed by a name, so "olympians," is refused; without this test the
        // loop would simply end and accept it.
        if (list.empty()) return std::nullopt;
    }
    // Faction 1 must be among them, so an empty list is refused too. A record written without it
    // could not be read back.
    if (!people[1]) return std::nullopt;
    return people;
}

void AppendHex(std::string& out, std::uint64_t value) {
    constexpr std::string_view digits = "0123456789abcdef";
    // Four bits at a time from the top, leading zeros kept: 255 becomes "00000000000000ff".
    // ParseChronicle relies on there being exactly 16 digits.
    for (int shift = 60; shift >= 0; shift -= 4) out += digits[(value >> shift) & 15];
}

}  // namespace

// The round in the turn passed in is ignored and counted here. Turns must be added with rising
// numbers; this is not checked, but ParseChronicle refuses a file in which they do not rise.
void Chronicle::Add(const ChronicleTurn& turn) {
    // A tenth goes at once, so a game watched for ever does not move the
    // whole record at every turn.
    if (turns.size() >= kChronicleTurnLimit) {
        // At 20000 turns this drops 20000 - 18000 = 2000 and keeps 18000, so the next 2000 calls
        // only append.
        turns.erase(turns.begin(),
                    turns.begin() +
                        static_cast<std::ptrdiff_t>(turns.size() - kChronicleTurnLimit * 9 / 10));
        const std::int32_t first = turns.front().turn;
        // Events of dropped turns must go too: ParseChronicle refuses an event older than the
        // first turn kept, and so would refuse the whole file.
        std::erase_if(events, [first](const ChronicleEvent& e) { return e.turn < first; });
    }
    // Set by the first turn and left alone when old turns are dropped, so the rounds go on being
    // counted from the same place.
    if (opener == 0) opener = turn.faction;
    ChronicleTurn added = turn;
    if (turns.empty()) {
        added.round = 1;
    } else {
        const ChronicleTurn& last = turns.back();
        // A new round begins when the place does not move forward. With opener 3, faction 2 (place
        // 3) followed by faction 4 (place 1) starts one even though the opener itself is out. An
        // equal place counts as well: the same faction twice running has gone once round.
        const bool again = PlaceOf(turn.faction, opener) <= PlaceOf(last.faction, opener);
        added.round = last.round + (again ? 1 : 0);
    }
    turns.push_back(added);
}

// The order of lines and words here is the order ParseChronicle reads, so the two must change
// together. A record read from an older version is written as the newest one, with what it lacks
// as "battle none", level 0 and "-" for the armies.
std::string FormatChronicle(const Chronicle& chronicle) {
    std::string out(kHeader);
    out += "\nsaved ";
    AppendHex(out, chronicle.savedGame);
    out += chronicle.continued ? "\ncontinued 1" : "\ncontinued 0";
    out += "\nlevel " + std::to_string(chronicle.level) + "\npeople ";
    bool first = true;
    for (int f = 1; f <= kFactions; ++f)
        if (chronicle.people[f]) {
            if (!first) out += ',';
            out += FactionKey(f);
            first = false;
        }
    out += "\nopener " + std::to_string(chronicle.opener);
    out += "\nending " + EndingKey(chronicle.ending) + ' ' + std::to_string(chronicle.winner);
    out += "\nbattle";
    if (const auto& b = chronicle.biggestBattle) {
        // The same order in which ParseBattle reads them.
        for (const std::int32_t value :
             {b->turn, b->round, b->attacker, b->defender, b->city, b->attackerBefore,
              b->attackerAfter, b->defenderBefore, b->defenderAfter})
            out += ' ' + std::to_string(value);
        out += b->taken ? " 1" : " 0";
    } else {
        out += " none";
    }
    out += "\nturns " + std::to_string(chronicle.turns.size()) + '\n';
    for (const ChronicleTurn& turn : chronicle.turns) {
        out += std::to_string(turn.turn) + ' ' + std::to_string(turn.round) + ' ' +
               std::to_string(turn.faction) + ' ';
        // One character an owner, which ParseTurn relies on; it works only while the factions'
        // numbers have a single digit.
        for (int c = 1; c <= kCities; ++c) out += static_cast<char>('0' + turn.owners[c]);
        for (int f = 1; f <= kFactions; ++f)
            for (const std::int32_t value : ValuesOf(turn.figures[f]))
                out += ' ' + std::to_string(value);
        out += ' ' + std::to_string(turn.ticks) + ' ' + std::to_string(turn.armiesLost);
        if (turn.armiesKnown) {
            for (int c = 1; c <= kCities; ++c) out += ' ' + std::to_string(turn.armies[c]);
        } else {
            out += " -";
        }
        out += '\n';
    }
    out += "events " + std::to_string(chronicle.events.size()) + '\n';
    for (const ChronicleEvent& event : chronicle.events) {
        out += std::to_string(event.turn) + ' ' + std::to_string(event.kind) + ' ' +
               std::to_string(event.faction) + ' ' + std::to_string(event.cities.size());
        for (const StruckCity& struck : event.cities)
            out += ' ' + std::to_string(struck.city) + ' ' + std::to_string(struck.before) + ' ' +
                   std::to_string(struck.after);
        out += '\n';
    }
    return out;
}

namespace {

// "ending won 4": how the game ended, and the winner with Won alone.
bool ParseEnding(std::string_view line, Chronicle& chronicle) {
    Words words(line);
    if (words.Next() != "ending") return false;
    const std::string_view key = words.Next();
    const auto winner = words.Number(kFactions);
    if (!winner || !words.AtEnd()) return false;
    bool known = false;
    for (const ChronicleEnding e : {ChronicleEnding::Playing, ChronicleEnding::Won,
                                    ChronicleEnding::Conceded, ChronicleEnding::Left})
        if (key == EndingKey(e)) {
            chronicle.ending = e;
            known = true;
        }
    chronicle.winner = static_cast<std::int32_t>(*winner);
    // Won needs a winner and the other endings must have none: "won 0" and "left 2" are refused.
    // The fields may already be changed when this fails, so the caller has to discard the
    // chronicle, as ParseChronicle does.
    return known && (chronicle.ending == ChronicleEnding::Won) == (chronicle.winner != 0);
}

// The head lines a version 2 record adds: level, people, opener, ending.
bool ParseHeadV2(Lines& lines, Chronicle& chronicle) {
    const auto level = lines.Next();
    const auto people = lines.Next();
    const auto opener = lines.Next();
    const auto ending = lines.Next();
    // All four lines are taken first, in the order FormatChronicle writes them, so the cursor
    // stands after the head when the checks begin.
    if (!level || !people || !opener || !ending) return false;
    Words levelWords(*level);
    if (levelWords.Next() != "level") return false;
    const auto levelValue = levelWords.Number(8);
    if (!levelValue || !levelWords.AtEnd()) return false;
    chronicle.level = static_cast<std::int32_t>(*levelValue);
    // Once this prefix matches, the line has at least 7 characters, so the substr(7) below cannot
    // go past its end.
    if (people->substr(0, 7) != "people ") return false;
    const auto who = ParsePeople(people->substr(7));
    if (!who) return false;
    chronicle.people = *who;
    Words openerWords(*opener);
    if (openerWords.Next() != "opener") return false;
    const auto openerValue = openerWords.Number(kFactions);
    if (!openerValue || !openerWords.AtEnd()) return false;
    chronicle.opener = static_cast<std::int32_t>(*openerValue);
    return ParseEnding(*ending, chronicle);
}

// "battle none", or the biggest battle: turn, round, attacker, defender,
// city, the attacker's armies before and after, the defender's, and 1 when
// the city was taken.  Where its turn lies is checked with the turns.
bool ParseBattle(std::string_view line, Chronicle& chronicle) {
    Words words(line);
    if (words.Next() != "battle") return false;
    // Looks ahead on a copy as ParseTurn does, so that words still stands before the first number
    // when the line is not "none".
    Words rest = words;
    if (rest.Next() == "none") {
        chronicle.biggestBattle.reset();
        return rest.AtEnd();
    }
    ChronicleBattle b;
    const auto turn = words.Number(1'000'000'000);
    const auto round = words.Number(1'000'000'000);
    const auto attacker = words.Number(kFactions);
    const auto defender = words.Number(kFactions);
    const auto city = words.Number(kCities);
    std::array<std::optional<std::int64_t>, 4> armies;
    for (auto& value : armies) value = words.Number(kMaxArmies);
    const auto taken = words.Number(1);
    // The defender may be 0, a city nobody held, but the attacker may not. For example "battle 12
    // 3 1 2 7 10 6 4 0 1" passes: faction 1 went from 10 armies to 6, faction 2 from 4 to 0, so 8
    // fell and city 7 was taken.
    if (!turn || !round || !attacker || !defender || !city || !taken || !words.AtEnd() ||
        *turn < 1 || *round < 1 || *attacker < 1 || *attacker == *defender || *city < 1)
        return false;
    for (const auto& value : armies)
        if (!value) return false;
    b.turn = static_cast<std::int32_t>(*turn);
    b.round = static_cast<std::int32_t>(*round);
    b.attacker = static_cast<std::int32_t>(*attacker);
    b.defender = static_cast<std::int32_t>(*defender);
    b.city = static_cast<std::int32_t>(*city);
    b.attackerBefore = static_cast<std::int32_t>(*armies[0]);
    b.attackerAfter = static_cast<std::int32_t>(*armies[1]);
    b.defenderBefore = static_cast<std::int32_t>(*armies[2]);
    b.defenderAfter = static_cast<std::int32_t>(*armies[3]);
    b.taken = *taken == 1;
    // Armies only fall in a battle, at least one did, and a city taken
    // has none left.
    if (b.attackerAfter > b.attackerBefore || b.defenderAfter > b.defenderBefore || b.Fell() < 1 ||
        (b.taken && b.defenderAfter != 0))
        return false;
    chronicle.biggestBattle = b;
    return true;
}

}  // namespace

std::optional<Chronicle> ParseChronicle(std::string_view text) {
    if (text.size() > kChronicleFileLimit) return std::nullopt;
    Lines lines(text);
    const auto header = lines.Next();
    if (!header || (*header != kHeader && *header != kHeaderV2 && *header != kHeaderV1))
        return std::nullopt;
    const bool v3 = *header == kHeader;
    // True for version 3 as well: it means version 2 or later, and v3 only adds the battle line.
    const bool v2 = v3 || *header == kHeaderV2;
    const auto saved = lines.Next();
    const auto continued = lines.Next();
    if (!saved || !continued) return std::nullopt;
    Chronicle chronicle;
    // "saved " is 6 characters and the mark 16 digits, 22 in all.
    if (saved->size() != 22 || saved->substr(0, 6) != "saved ") return std::nullopt;
    const std::string_view hex = saved->substr(6);
    const auto [end, error] =
        std::from_chars(hex.data(), hex.data() + hex.size(), chronicle.savedGame, 16);
    if (error != std::errc() || end != hex.data() + hex.size()) return std::nullopt;
    if (*continued != "continued 0" && *continued != "continued 1") return std::nullopt;
    chronicle.continued = *continued == "continued 1";
    if (v2 && !ParseHeadV2(lines, chronicle)) return std::nullopt;
    if (v3) {
        const auto battle = lines.Next();
        if (!battle || !ParseBattle(*battle, chronicle)) return std::nullopt;
    }
    const auto count = lines.Next();
    if (!count) return std::nullopt;
    Words countWords(*count);
    if (countWords.Next() != "turns") return std::nullopt;
    const auto turns = countWords.Number(kChronicleTurnLimit);
    // The count is held to kChronicleTurnLimit before memory is reserved for it, so a damaged
    // number cannot ask for a huge amount. It also means that Add, used for version 1, drops no
    // turns while reading.
    if (!turns || !countWords.AtEnd()) return std::nullopt;
    chronicle.turns.reserve(static_cast<std::size_t>(*turns));
    std::int32_t previous = 0, previousRound = 0;
    for (std::int64_t i = 0; i < *turns; ++i) {
        const auto line = lines.Next();
        const auto turn = line ? ParseTurn(*line, previous, previousRound, v2) : std::nullopt;
        if (!turn) return std::nullopt;
        previous = turn->turn;
        previousRound = turn->round;
        if (v2) {
            // Stored as read, not through Add, which would count the rounds afresh: after old
            // turns were dropped the first one kept has a round above 1, and Add would make it 1.
            chronicle.turns.push_back(*turn);
        } else {
            // The rounds counted as the game would have counted them.
            chronicle.Add(*turn);
        }
    }
    if (v2) {
        // The opener is known exactly when there is a turn, as Add leaves it.
        if (chronicle.turns.empty() != (chronicle.opener == 0)) return std::nullopt;
        const auto eventCount = lines.Next();
        if (!eventCount) return std::nullopt;
        Words eventWords(*eventCount);
        if (eventWords.Next() != "events") return std::nullopt;
        // No more events than turns. With no turns the limit is 0, so the loop below does not run
        // and turns.back() is not called on an empty list.
        const auto events = eventWords.Number(static_cast<std::int64_t>(chronicle.turns.size()));
        if (!events || !eventWords.AtEnd()) return std::nullopt;
        std::int32_t after = chronicle.turns.empty() ? 0 : chronicle.turns.front().turn;
        for (std::int64_t i = 0; i < *events; ++i) {
            const auto line = lines.Next();
            const auto event = line ? ParseEvent(*line) : std::nullopt;
            // In order, each in a turn the record keeps.
            if (!event || event->turn < after || event->turn > chronicle.turns.back().turn)
                return std::nullopt;
            after = event->turn;
            chronicle.events.push_back(*event);
        }
        // The biggest battle was fought in a turn up to the last, in a
        // round up to its (its own turn may be dropped, the battle kept).
        if (const auto& b = chronicle.biggestBattle;
            b && (chronicle.turns.empty() || b->turn > chronicle.turns.back().turn ||
                  b->round > chronicle.turns.back().round))
            return std::nullopt;
    }
    // Anything after the record makes it invalid, even a second sound record; that is why
    // ParseChronicleOf cuts the text before it calls this.
    if (!lines.AtEnd()) return std::nullopt;
    return chronicle;
}

std::optional<Chronicle> ParseChronicleOf(std::string_view text, std::uint64_t savedGame) {
    if (text.size() > kChronicleFileLimit) return std::nullopt;
    // Each record begins with a header at a line's start; no line of a
    // record's turns can look like it.  The versions' headers differ in
    // their last digit alone.
    const std::string boundary = "\n" + std::string(kHeader.substr(0, kHeader.size() - 1));
    // Finds the line end just before the next header. The boundary matches the start of any
    // version's header, then the whole line is compared, so a line with an unknown version does
    // not split the text; it stays in the piece before it, which is then refused.
    const auto nextRecord = [&](std::size_t from) {
        for (std::size_t at = text.find(boundary, from); at != std::string_view::npos;
             at = text.find(boundary, at + 1)) {
            const std::string_view rest = text.substr(at + 1);
            for (const std::string_view header : {kHeader, kHeaderV2, kHeaderV1})
                if (rest.substr(0, header.size() + 1) == std::string(header) + "\n") return at;
        }
        return std::string_view::npos;
    };
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t next = nextRecord(start);
        // The line end found belongs to the record before it, which needs it to close its last
        // line. If it is at 99, this piece is 0..99 and the next starts at 100. A header at start
        // itself is not found again, as its line end lies before start.
        const std::size_t end = next == std::string_view::npos ? text.size() : next + 1;
        std::optional<Chronicle> record = ParseChronicle(text.substr(start, end - start));
        // A damaged piece or one with another mark is passed over, so one bad record does not hide
        // a sound one after it. If two have the same mark the first is returned.
        if (record && record->savedGame == savedGame) return record;
        start = end;
    }
    return std::nullopt;
}

// The header and the rows are built apart and must list their columns in the same order. With 4
// factions and 43 cities that is 2 + 32 + 43 + 5 + 43 + 4 + 3 = 132 columns. New ones belong after
// those that readers already count on.
std::string ChronicleCsv(const Chronicle& chronicle) {
    constexpr std::array<std::string_view, kFigures> names = {
        "cities",         "armies",      "regions",      "reinforcements",
        "battles_fought", "battles_won", "cities_taken", "cities_lost"};
    std::string out = "turn,faction";
    for (int f = 1; f <= kFactions; ++f)
        for (const std::string_view name : names)
            (out += ',').append(name).append("_").append(FactionKey(f));
    for (int c = 1; c <= kCities; ++c) out += ",owner_" + std::to_string(c);
    // The columns added since, after the first ones, so a reader of the
    // first columns reads them as before.
    out += ",round,seconds,armies_lost,event,event_cities";
    for (int c = 1; c <= kCities; ++c) out += ",armies_" + std::to_string(c);
    for (int f = 1; f <= kFactions; ++f) out += ",person_" + FactionKey(f);
    out += ",level,winner,ending\r\n";
    std::string game;  // the game's columns, the same on every row
    for (int f = 1; f <= kFactions; ++f) game += chronicle.people[f] ? ",1" : ",0";
    // Begins with a comma, so it can be added straight to a row. A game at level 3 won by faction
    // 1, the only one played by a person, gives ",1,0,0,0,3,olympians,won"; without a winner that
    // cell is empty.
    game += ',' + std::to_string(chronicle.level) + ',' + FactionKey(chronicle.winner) + ',' +
            EndingKey(chronicle.ending);
    // Moves forward only, across all rows, so events are matched to turns in one pass. This needs
    // both lists in rising order of turn.
    std::size_t nextEvent = 0;
    for (const ChronicleTurn& turn : chronicle.turns) {
        out += std::to_string(turn.turn) + ',';
        out += FactionKey(turn.faction);
        for (int f = 1; f <= kFactions; ++f)
            for (const std::int32_t value : ValuesOf(turn.figures[f]))
                out += ',' + std::to_string(value);
        // A city that nobody holds gets an empty cell.
        for (int c = 1; c <= kCities; ++c) (out += ',').append(FactionKey(turn.owners[c]));
        // Whole seconds of the game's clock.
        const auto seconds =
            static_cast<std::int64_t>(static_cast<double>(turn.ticks) / kTicksPerSecond);
        out += ',' + std::to_string(turn.round) + ',' + std::to_string(seconds) + ',' +
               std::to_string(turn.armiesLost);
        // The events of the turn: "earthquake", "12:40>20 13:5>3".
        std::string kinds, struck;
        // Passes over events whose turn has no row; otherwise one of them would hold up the events
        // after it.
        while (nextEvent < chronicle.events.size() && chronicle.events[nextEvent].turn < turn.turn)
            ++nextEvent;
        for (; nextEvent < chronicle.events.size() && chronicle.events[nextEvent].turn == turn.turn;
             ++nextEvent) {
            const ChronicleEvent& event = chronicle.events[nextEvent];
            if (!kinds.empty()) kinds += ' ';
            kinds += EventKey(event.kind);
            for (const StruckCity& city : event.cities) {
                if (!struck.empty()) struck += ' ';
                struck += std::to_string(city.city) + ':' + std::to_string(city.before) + '>' +
                          std::to_string(city.after);
            }
        }
        // A turn without events leaves both cells empty. Several events or cities are parted by
        // blanks, not commas, so the cells need no quotes.
        out += ',' + kinds + ',' + struck;
        // Unknown armies still get one empty cell a city, so the columns after them stay in place;
        // an empty cell differs from a known 0.
        for (int c = 1; c <= kCities; ++c)
            out += turn.armiesKnown ? ',' + std::to_string(turn.armies[c]) : std::string(",");
        out += game + "\r\n";
    }
    return out;
}

std::uint64_t HashBytes(std::string_view bytes) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const char ch : bytes) {
        // The cast matters: where char is signed, a byte of 0x80 or more would turn negative and
        // flip the upper bits of the hash too. Exclusive-or comes before the multiplication, which
        // wraps at 64 bits; the other order would give different marks, and records already
        // written would not be found. Empty input gives the starting value, not 0.
        hash ^= static_cast<unsigned char>(ch);
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

}  // namespace veldoria
