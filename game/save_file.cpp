#include "game/save_file.h"

#include <algorithm>

#include "platform/key_script.h"
#include "platform/number_lines.h"

namespace veldoria {

namespace {

// The head of a game of several people: not a number, so every loader that
// reads the level first refuses the file rather than load it for one player.
constexpr std::string_view kPlayersLine = "players ";
constexpr std::string_view kHandOverLine = "handover ";

// The next line of bytes without its CR LF; bytes keep what follows.
std::optional<std::string_view> TakeLine(std::string_view& bytes) {
    const std::size_t end = bytes.find('\n');
    if (end == std::string_view::npos) return std::nullopt;
    std::string_view line = bytes.substr(0, end);
    if (line.ends_with('\r')) line.remove_suffix(1);
    bytes.remove_prefix(end + 1);
    return line;
}

// Digits alone, as the handover line writes its numbers, at most max.
std::optional<std::uint32_t> Decimal(std::string_view text, std::uint32_t max) {
    if (text.empty() || text.size() > 10) return std::nullopt;
    std::uint64_t value = 0;
    for (const char ch : text) {
        if (ch < '0' || ch > '9') return std::nullopt;
        value = value * 10 + static_cast<std::uint64_t>(ch - '0');
    }
    if (value > max || (text.size() > 1 && text[0] == '0')) return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

// "ID RESEEDS STATE" of a handover line into saved; false when it is not
// what FormatSavedGame writes.
bool ReadHandOverLine(std::string_view rest, SavedGame& saved) {
    const std::size_t first = rest.find(' ');
    const std::size_t second = first == std::string_view::npos ? first : rest.find(' ', first + 1);
    if (second == std::string_view::npos) return false;
    const std::optional<std::uint64_t> id = ParseHexWord(rest.substr(0, first));
    const auto reseeds = Decimal(rest.substr(first + 1, second - first - 1), 0xFFFFFFFF);
    const auto state = Decimal(rest.substr(second + 1), 0xFFFFFF);
    if (!id || *id == 0 || !reseeds || !state) return false;
    saved.handOverId = *id;
    saved.reseeds = *reseeds;
    saved.randomState = *state;
    return true;
}

bool IsFactionColour(int colour) {
    return FactionOfColour(colour) != 0;
}

// The next number when it lies in [low, high]; nothing otherwise.
std::optional<std::int16_t> NextIn(NumberReader& reader, int low, int high) {
    std::optional<std::int16_t> value = reader.Next();
    if (!value || *value < low || *value > high) return std::nullopt;
    return value;
}

}  // namespace

std::string FormatSavedGame(const SavedGame& saved) {
    std::string out;
    out.reserve(50 * 20);
    if (saved.players.Several()) {
        out += std::string(kPlayersLine) + saved.players.Text() + "\r\n";
        if (saved.handOverId != 0)
            out += std::string(kHandOverLine) + HexWord(saved.handOverId) + " " +
                   std::to_string(saved.reseeds) + " " +
                   std::to_string(saved.randomState & 0xFFFFFF) + "\r\n";
    }
    AppendNumberLine(out, {saved.Level});
    AppendNumberLine(out, {saved.ProductionCentreCount});
    for (int c = 1; c <= kCities; ++c) AppendNumberLine(out, {saved.Colours[c], saved.Armies[c]});
    // The centre table has room for ten; a larger count can only come from a
    // damaged state and must not read past it.
    const int count = std::clamp<int>(saved.ProductionCentreCount, 0, 10);
    for (int i = 1; i <= count; ++i) AppendNumberLine(out, {saved.ProductionCentres[i]});
    return out;
}

std::optional<SavedGame> ParseSavedGame(std::string_view bytes) {
    SavedGame saved;
    if (bytes.starts_with(kPlayersLine)) {
        const std::optional<std::string_view> line = TakeLine(bytes);
        if (!line) return std::nullopt;
        std::string why;
        const std::optional<Players> players = ParsePlayers(line->substr(kPlayersLine.size()), why);
        // The line is written for several people only: "players olympians"
        // is no file this game writes.
        if (!players || !players->Several()) return std::nullopt;
        saved.players = *players;
        if (bytes.starts_with(kHandOverLine)) {
            const std::optional<std::string_view> handOver = TakeLine(bytes);
            if (!handOver || !ReadHandOverLine(handOver->substr(kHandOverLine.size()), saved))
                return std::nullopt;
        }
    }
    NumberReader reader(bytes);
    auto level = NextIn(reader, 1, 8);
    auto count = NextIn(reader, 3, 5);
    if (!level || !count) return std::nullopt;
    saved.Level = *level;
    saved.ProductionCentreCount = *count;
    for (int c = 1; c <= kCities; ++c) {
        auto colour = reader.Next();
        auto armies = NextIn(reader, 0, kMaxArmies);
        // Any other colour would belong to nobody, and colour 15 would wipe
        // the city's outline so that every later flood fill leaks out.
        if (!colour || !IsFactionColour(*colour) || !armies) return std::nullopt;
        saved.Colours[c] = *colour;
        saved.Armies[c] = *armies;
    }
    for (int i = 1; i <= saved.ProductionCentreCount; ++i) {
        auto centre = NextIn(reader, 1, kCities);
        if (!centre) return std::nullopt;
        auto used = saved.ProductionCentres.begin() + 1;
        if (std::find(used, used + (i - 1), *centre) != used + (i - 1)) return std::nullopt;
        saved.ProductionCentres[i] = *centre;
    }
    // The game writes nothing after the last centre: more is damage.
    if (!reader.AtEnd()) return std::nullopt;
    return saved;
}

}  // namespace veldoria
