// Who plays a game, set up once for every host: from the host's option
// (veldoria --players, veldoria-headless --players, the page's ?players=)
// and from a recording's head line `players LIST`.  Without either the game
// is the one-player game.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/game.h"
#include "platform/key_script.h"

namespace veldoria {

// The factions people play, from the option's list (nothing when the option
// was not given) and the script's steps (ParseScript's; empty for a game
// played live).  Either alone names them; when both name them they must
// name the same factions; neither gives the Olympians alone.  Nothing, with
// why set, when the option's list is refused (ParsePlayers' message), when
// the script's players line is ("line N: ..."), or when the two differ
// ("line N: ...", naming both lists).  A host refuses to start then (the
// programs exit with status 2).
std::optional<Players> ChoosePlayers(std::optional<std::string_view> option,
                                     const std::vector<ScriptStep>& steps, std::string& why);

// ChoosePlayers onto the game, before it starts: true once game.players
// holds the choice; false, with why set and the game untouched, when it was
// refused.
bool SetUpPlayers(Game& game, std::optional<std::string_view> option,
                  const std::vector<ScriptStep>& steps, std::string& why);

// Whether the game is played by hand-over, onto the game after its players
// (SetUpPlayers): from the script's `handover` line, which gives its id, or,
// when asked (the host's option) and the script has none, with a fresh id
// from std::random_device.  False, with why set and the game untouched, when
// either is given and fewer than two people play ("line N: ..." for the
// line).  Neither: the game is no hand-over game, and true.
bool SetUpHandOver(Game& game, bool asked, const std::vector<ScriptStep>& steps, std::string& why);

// A new game's id, for its `handover` line and its folder: 64 bits from the
// system's source of randomness (not the clock, so two games started in the
// same second never share their dice), never 0.
std::uint64_t NewHandOverId();

// Why a game of these players cannot be played by hand-over, for a host to
// refuse its option with ("" when it can: two or more people play).
std::string HandOverRefusal(const Players& players);

// The recording's head line of a game played by hand-over:
// "handover 0123456789abcdef".
std::string HandOverDirective(std::uint64_t id);

// The recording's head line for the players of a game of several people
// ("players olympians,titans"), for Recording::Directive; "" for the
// one-player game, whose recordings stay as they are.
std::string PlayersDirective(const Players& players);

}  // namespace veldoria
