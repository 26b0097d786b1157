// Who plays a game, set up once for every host: from the host's option
// (veldoria --players, veldoria-headless --players, the page's ?players=)
// and from a recording's head line `players LIST`.  Without either the game
// is the one-player game.
#pragma once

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

// The recording's head line for the players of a game of several people
// ("players olympians,titans"), for Recording::Directive; "" for the
// one-player game, whose recordings stay as they are.
std::string PlayersDirective(const Players& players);

}  // namespace veldoria
