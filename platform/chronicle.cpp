// The chronicle's file and its export.
#include "platform/chronicle.h"

#include <charconv>

namespace veldoria {

std::string FactionKey(int faction) {
    if (faction < 1 || faction > kFactions) return "";
    std::string key = FactionName[faction];
    for (char& ch : key)
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    return key;
}

namespace {

constexpr std::string_view kHeader = "VELDORIA CHRONICLE 1";
constexpr int kFigures = 8;
// The largest value of each figure: cities, armies (43 cities of 9999),
// regions, then the counts of one turn.
constexpr std::array<std::int32_t, kFigures> kFigureLimit = {
    kCities, kCities* kMaxArmies, kRegions, 99999, 99999, 99999, 99999, 99999};

std::array<std::int32_t*, kFigures> FieldsOf(FactionFigures& f) {
    return {&f.cities,        &f.armies,     &f.regions,     &f.reinforcements,
            &f.battlesFought, &f.battlesWon, &f.citiesTaken, &f.citiesLost};
}
std::array<std::int32_t, kFigures> ValuesOf(const FactionFigures& f) {
    return {f.cities,        f.armies,     f.regions,     f.reinforcements,
            f.battlesFought, f.battlesWon, f.citiesTaken, f.citiesLost};
}

// Reads blank-separated words and numbers from one line of the file.
class Words {
  public:
    explicit Words(std::string_view line) : line_(line) {}
    std::string_view Next() {
        while (pos_ < line_.size() && line_[pos_] == ' ') ++pos_;
        const std::size_t start = pos_;
        while (pos_ < line_.size() && line_[pos_] != ' ') ++pos_;
        return line_.substr(start, pos_ - start);
    }
    // A whole number 0..limit, or nothing.
    std::optional<std::int64_t> Number(std::int64_t limit) {
        const std::string_view word = Next();
        std::int64_t value = 0;
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
        if (word.empty() || error != std::errc() || end != word.data() + word.size() || value < 0 ||
            value > limit)
            return std::nullopt;
        return value;
    }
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
        if (end == std::string_view::npos) return std::nullopt;
        const std::string_view line = text_.substr(pos_, end - pos_);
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
    std::array<int, kFactions + 1> held{};
    for (int c = 1; c <= kCities; ++c) ++held[turn.owners[c]];
    for (int f = 1; f <= kFactions; ++f)
        if (turn.figures[f].cities != held[f]) return false;
    return true;
}

std::optional<ChronicleTurn> ParseTurn(std::string_view line, std::int32_t previous) {
    Words words(line);
    ChronicleTurn turn;
    const auto number = words.Number(1'000'000'000);
    const auto faction = words.Number(kFactions);
    if (!number || !faction || *number <= previous || *faction < 1) return std::nullopt;
    turn.turn = static_cast<std::int32_t>(*number);
    turn.faction = static_cast<std::int32_t>(*faction);
    const std::string_view owners = words.Next();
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
    if (!words.AtEnd() || !Agrees(turn)) return std::nullopt;
    return turn;
}

void AppendHex(std::string& out, std::uint64_t value) {
    constexpr std::string_view digits = "0123456789abcdef";
    for (int shift = 60; shift >= 0; shift -= 4) out += digits[(value >> shift) & 15];
}

}  // namespace

void Chronicle::Add(const ChronicleTurn& turn) {
    // A tenth goes at once, so a game watched for ever does not move the
    // whole record at every turn.
    if (turns.size() >= kChronicleTurnLimit)
        turns.erase(turns.begin(),
                    turns.begin() +
                        static_cast<std::ptrdiff_t>(turns.size() - kChronicleTurnLimit * 9 / 10));
    turns.push_back(turn);
}

std::string FormatChronicle(const Chronicle& chronicle) {
    std::string out(kHeader);
    out += "\nsaved ";
    AppendHex(out, chronicle.savedGame);
    out += chronicle.continued ? "\ncontinued 1\nturns " : "\ncontinued 0\nturns ";
    out += std::to_string(chronicle.turns.size()) + '\n';
    for (const ChronicleTurn& turn : chronicle.turns) {
        out += std::to_string(turn.turn) + ' ' + std::to_string(turn.faction) + ' ';
        for (int c = 1; c <= kCities; ++c) out += static_cast<char>('0' + turn.owners[c]);
        for (int f = 1; f <= kFactions; ++f)
            for (const std::int32_t value : ValuesOf(turn.figures[f]))
                out += ' ' + std::to_string(value);
        out += '\n';
    }
    return out;
}

std::optional<Chronicle> ParseChronicle(std::string_view text) {
    if (text.size() > kChronicleFileLimit) return std::nullopt;
    Lines lines(text);
    const auto header = lines.Next();
    const auto saved = lines.Next();
    const auto continued = lines.Next();
    const auto count = lines.Next();
    if (!header || *header != kHeader || !saved || !continued || !count) return std::nullopt;
    Chronicle chronicle;
    if (saved->size() != 22 || saved->substr(0, 6) != "saved ") return std::nullopt;
    const std::string_view hex = saved->substr(6);
    const auto [end, error] =
        std::from_chars(hex.data(), hex.data() + hex.size(), chronicle.savedGame, 16);
    if (error != std::errc() || end != hex.data() + hex.size()) return std::nullopt;
    if (*continued != "continued 0" && *continued != "continued 1") return std::nullopt;
    chronicle.continued = *continued == "continued 1";
    Words countWords(*count);
    if (countWords.Next() != "turns") return std::nullopt;
    const auto turns = countWords.Number(kChronicleTurnLimit);
    if (!turns || !countWords.AtEnd()) return std::nullopt;
    chronicle.turns.reserve(static_cast<std::size_t>(*turns));
    std::int32_t previous = 0;
    for (std::int64_t i = 0; i < *turns; ++i) {
        const auto line = lines.Next();
        const auto turn = line ? ParseTurn(*line, previous) : std::nullopt;
        if (!turn) return std::nullopt;
        previous = turn->turn;
        chronicle.turns.push_back(*turn);
    }
    if (!lines.AtEnd()) return std::nullopt;
    return chronicle;
}

std::optional<Chronicle> ParseChronicleOf(std::string_view text, std::uint64_t savedGame) {
    if (text.size() > kChronicleFileLimit) return std::nullopt;
    // Each record begins with the header at a line's start; no line of a
    // record's turns can look like it.
    const std::string boundary = "\n" + std::string(kHeader) + "\n";
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t next = text.find(boundary, start);
        const std::size_t end = next == std::string_view::npos ? text.size() : next + 1;
        std::optional<Chronicle> record = ParseChronicle(text.substr(start, end - start));
        if (record && record->savedGame == savedGame) return record;
        start = end;
    }
    return std::nullopt;
}

std::string ChronicleCsv(const Chronicle& chronicle) {
    constexpr std::array<std::string_view, kFigures> names = {
        "cities",         "armies",      "regions",      "reinforcements",
        "battles_fought", "battles_won", "cities_taken", "cities_lost"};
    std::string out = "turn,faction";
    for (int f = 1; f <= kFactions; ++f)
        for (const std::string_view name : names)
            (out += ',').append(name).append("_").append(FactionKey(f));
    for (int c = 1; c <= kCities; ++c) out += ",owner_" + std::to_string(c);
    out += "\r\n";
    for (const ChronicleTurn& turn : chronicle.turns) {
        out += std::to_string(turn.turn) + ',';
        out += FactionKey(turn.faction);
        for (int f = 1; f <= kFactions; ++f)
            for (const std::int32_t value : ValuesOf(turn.figures[f]))
                out += ',' + std::to_string(value);
        for (int c = 1; c <= kCities; ++c) (out += ',').append(FactionKey(turn.owners[c]));
        out += "\r\n";
    }
    return out;
}

std::uint64_t HashBytes(std::string_view bytes) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    for (const char ch : bytes) {
        hash ^= static_cast<unsigned char>(ch);
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

}  // namespace veldoria
