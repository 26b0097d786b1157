// Who plays each faction: a person at this device, or the computer.  The
// Olympians are always played by a person; any of the three others may be
// too, by an option around the rules.  Without it the game is the
// one-player game exactly, so nothing here is part of GameState or its dump.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/island_numbers.h"

namespace veldoria {

class Players {
  public:
    // The one-player game: the Olympians alone.
    Players() = default;

    bool IsPerson(int faction) const {
        return faction >= 1 && faction <= kFactions && (people_ & (1u << faction)) != 0;
    }
    // How many factions people play, 1..4.
    int Count() const;
    // Two or more people: the game is played by several at one device.
    bool Several() const { return Count() > 1; }
    // The list as the option and the key script name it, in faction order:
    // "olympians", "olympians,titans", ...
    std::string Text() const;

    // Adds a faction played by a person (1..4); the Olympians are always in.
    void Add(int faction);

    friend bool operator==(const Players&, const Players&) = default;

  private:
    std::uint8_t people_ = 1u << 1;
};

// The key of a faction in the option's list: "olympians", "calydonians",
// "argonauts", "titans" (faction 1..4); "" for any other number.
std::string_view PlayerKey(int faction);

// Reads the option's comma list.  A list without the Olympians, an unknown
// name, an empty name or a name given twice is refused: nothing, and why
// holds the message, which names the four factions.
std::optional<Players> ParsePlayers(std::string_view list, std::string& why);

}  // namespace veldoria
