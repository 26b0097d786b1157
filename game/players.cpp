/*
 * Turns a comma-separated list of faction keys into the set of factions people play, and such a
 * set back into text. ParsePlayers looks each name up and gathers the factions with Add, while
 * Text writes them from the same key table. A list that breaks a rule yields no set, only the
 * reason in why.
 */
#include "game/players.h"

#include <array>

#include "platform/key_script.h"

namespace veldoria {

namespace {

// Entry 0 is a filler that FactionOfKey skips, so an empty name finds no faction.
constexpr std::array<std::string_view, kFactions + 1> kKeys = {"", "olympians", "calydonians",
                                                               "argonauts", "titans"};

constexpr std::string_view kNamesTheFour =
    "name the factions people play, comma-separated, from olympians, calydonians, argonauts "
    "and titans; olympians always play";

int FactionOfKey(std::string_view key) {
    for (int f = 1; f <= kFactions; ++f)
        if (kKeys[f] == key) return f;
    return 0;
}

}  // namespace

int Players::Count() const {
    int count = 0;
    for (int f = 1; f <= kFactions; ++f) count += IsPerson(f) ? 1 : 0;
    return count;
}

std::string Players::Text() const {
    std::string text;
    for (int f = 1; f <= kFactions; ++f) {
        if (!IsPerson(f)) continue;
        if (!text.empty()) text += ',';
        text += kKeys[f];
    }
    return text;
}

void Players::Add(int faction) {
    // Faction f is bit f: factions 1 and 3 alone give 2 + 8 = 10.
    if (faction >= 1 && faction <= kFactions) people_ |= static_cast<std::uint8_t>(1u << faction);
}

std::string_view PlayerKey(int faction) {
    return faction >= 1 && faction <= kFactions ? kKeys[faction] : std::string_view();
}

std::optional<Players> ParsePlayers(std::string_view list, std::string& why) {
    Players players;
    bool seen[kFactions + 1] = {};
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = list.find(',', start);
        // After a trailing comma start equals the list's length, which substr allows; the empty
        // name is then refused.
        const std::string_view name = list.substr(
            start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        const int faction = FactionOfKey(name);
        if (faction == 0) {
            // An empty list also yields an empty name, so the list is tested first.
            why = (list.empty()   ? std::string("no faction is named")
                   : name.empty() ? std::string("an empty name in the list")
                                  : "unknown faction " + QuoteForMessage(name)) +
                  ": " + std::string(kNamesTheFour);
            return std::nullopt;
        }
        if (seen[faction]) {
            why = std::string(name) + " given twice: " + std::string(kNamesTheFour);
            return std::nullopt;
        }
        seen[faction] = true;
        players.Add(faction);
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    // Checked after the loop because the names may come in any order.
    if (!seen[1]) {
        why = "the olympians are missing: " + std::string(kNamesTheFour);
        return std::nullopt;
    }
    return players;
}

}  // namespace veldoria
