#include "session/players_setup.h"

namespace veldoria {

std::optional<Players> ChoosePlayers(std::optional<std::string_view> option,
                                     const std::vector<ScriptStep>& steps, std::string& why) {
    std::optional<Players> fromOption;
    if (option) {
        fromOption = ParsePlayers(*option, why);
        if (!fromOption) return std::nullopt;
    }
    const ScriptStep* head = nullptr;
    for (const ScriptStep& step : steps)
        if (step.kind == ScriptStep::Players) head = &step;
    if (head == nullptr) return fromOption.value_or(Players{});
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

std::string PlayersDirective(const Players& players) {
    return players.Several() ? "players " + players.Text() : std::string();
}

}  // namespace veldoria
