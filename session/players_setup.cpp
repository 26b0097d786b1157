/*
 * Settles who plays and whether the game passes from person to person, and puts both onto the Game
 * before it runs. A refusal leaves the game as it was and a message in why. SetUpPlayers has to
 * come before SetUpHandOver, which judges the players already on the game.
 */
#include "session/players_setup.h"

#include <random>

namespace veldoria {

std::optional<Players> ChoosePlayers(std::optional<std::string_view> option,
                                     const std::vector<ScriptStep>& steps, std::string& why) {
    std::optional<Players> fromOption;
    if (option) {
        fromOption = ParsePlayers(*option, why);
        if (!fromOption) return std::nullopt;
    }
    const ScriptStep* head = nullptr;
    // There is no break, so the last players line counts when a script has several.
    for (const ScriptStep& step : steps)
        if (step.kind == ScriptStep::Players) head = &step;
    if (head == nullptr) return fromOption.value_or(Players{});
    // ParsePlayers' message is kept apart so that the line number can go before it. ScriptError is
    // built only for its text and is not thrown.
    std::string lineWhy;
    const std::optional<Players> fromScript = ParsePlayers(head->text, lineWhy);
    if (!fromScript) {
        why = ScriptError(head->line, "players: " + lineWhy).what();
        return std::nullopt;
    }
    if (fromOption && *fromOption != *fromScript) {
        why = ScriptError(head->line, "the script's players " + fromScript->Text() +
                                          " differ from the option's " + fromOption->Text() +
                                          "; give the option as the script has it, or leave it")
                  .what();
        return std::nullopt;
    }
    return fromScript;
}

bool SetUpPlayers(Game& game, std::optional<std::string_view> option,
                  const std::vector<ScriptStep>& steps, std::string& why) {
    const std::optional<Players> players = ChoosePlayers(option, steps, why);
    if (!players) return false;
    game.players = *players;
    return true;
}

bool SetUpHandOver(Game& game, bool asked, const std::vector<ScriptStep>& steps, std::string& why) {
    const ScriptStep* line = nullptr;
    for (const ScriptStep& step : steps)
        if (step.kind == ScriptStep::HandOver) line = &step;
    if (line == nullptr && !asked) {
        // An id of 0 stands for a game not played by hand-over.
        game.PlayByHandOver(0);
        return true;
    }
    // Checked before PlayByHandOver is called, so a refused game keeps its state.
    if (const std::string refusal = HandOverRefusal(game.players); !refusal.empty()) {
        why = line != nullptr ? ScriptError(line->line, "handover: " + refusal).what() : refusal;
        return false;
    }
    // The script's id wins even when the host asked for hand-over, since a replay has to run under
    // the id it was recorded with.
    game.PlayByHandOver(line != nullptr ? line->id : NewHandOverId());
    return true;
}

std::uint64_t NewHandOverId() {
    std::random_device device;
    // Two 32-bit draws fill the upper and lower halves. A zero is drawn again, because
    // SetUpHandOver uses 0 for no hand-over.
    std::uint64_t id = 0;
    while (id == 0) id = std::uint64_t{device()} << 32 | device();
    return id;
}

std::string HandOverRefusal(const Players& players) {
    // Sent from one person to the next: with one person, nobody to send to.
    if (players.Several()) return {};
    return "a game played by hand-over needs two or more factions played by people";
}

std::string HandOverDirective(std::uint64_t id) {
    return "handover " + HexWord(id);
}

std::string PlayersDirective(const Players& players) {
    // PlayedGame::SetPlayers takes the empty string as a sign to add no line.
    return players.Several() ? "players " + players.Text() : std::string();
}

}  // namespace veldoria
