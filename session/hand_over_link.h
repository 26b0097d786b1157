// A hand-over as it travels: the key script itself (a file), or a link,
// `#game=DATA`, where DATA is the script as a zlib stream in base64url
// (A-Z a-z 0-9 - _, no padding).  The page's link is its address and that;
// the window's file holds the same text on one line.  Apart from the rest of
// the hand-over so that the runner reads links without the sessions.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/game.h"
#include "platform/key_script.h"

namespace veldoria {

// The most a hand-over may hold, sent or unpacked: 4 MiB.
inline constexpr std::size_t kHandOverLimit = std::size_t{4} << 20;

// The game time a hand-over's replay may take: sixty days of play, far more
// than any game's pauses, and a bound on one whose wait lines would hold a
// device for ever.
inline constexpr std::uint64_t kHandOverTickBound = std::uint64_t{kTicksPerDay} * 60;

// What comes before DATA in a link.
inline constexpr std::string_view kLinkMark = "#game=";

// Base64url without padding, and back: nothing for text that is not that
// (a stray character, a length no bytes give) or holds more than limit bytes.
std::string Base64Url(std::string_view bytes);
std::optional<std::string> FromBase64Url(std::string_view text, std::size_t limit);

// The link's part after the page's address: "#game=" and the script packed.
std::string HandOverLink(std::string_view script);

// The key script in what a device was sent, for a reader of scripts: the
// text itself when it is a script; the script packed in it when it is a
// link (`#game=DATA`, anything before the mark: a page address) or DATA
// alone, blanks and line ends around it (and inside DATA, where a mail or a
// chat broke a long link) left out.  Nothing, with why set (for a message:
// "it is ..."), when it is larger than kHandOverLimit, or its DATA is
// damaged, cut short or unpacks to more than kHandOverLimit.
std::optional<std::string> ScriptOfSent(std::string_view sent, std::string& why);

// The faction a script's `next` line names (1..4), 0 when it has none.
int NextFactionOf(const std::vector<ScriptStep>& steps);

// Why a game replayed from a hand-over does not stand where the hand-over
// says, at the turn of next (1..4): phase PlayerTurn with that faction
// current, waiting for a key (waiting: the replay ran out of keys where the
// game read one, not at its end or a bound); "" when it does.
std::string NotAtTurnOf(const Game& game, int next, bool waiting);

}  // namespace veldoria
