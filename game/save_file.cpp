#include "game/save_file.h"

#include <algorithm>

#include "platform/number_lines.h"

namespace veldoria {

namespace {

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
    NumberReader reader(bytes);
    SavedGame saved;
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
