// The one saved game: the quit menu with its save, the offer to load, leave
// or erase the file at a new game, and the redraw of the loaded map.
#include "game/saved_game.h"

#include <optional>
#include <string>

#include "game/map.h"
#include "game/save_file.h"

namespace veldoria {

namespace {

// The map and the game state as the file keeps them.
SavedGame SnapshotOf(const Game& game) {
    SavedGame saved;
    saved.players = game.players;
    // Where the dice of a game played by hand-over stand: a load rolls on
    // from here, not from whatever was played since.
    if (game.handOverId != 0 && game.players.Several()) {
        saved.handOverId = game.handOverId;
        saved.reseeds = game.input.random().reseeds();
        saved.randomState = game.input.random().state;
    }
    saved.Level = game.state.Level;
    saved.ProductionCentreCount = game.state.ProductionCentreCount;
    saved.ProductionCentres = game.state.ProductionCentres;
    for (int c = 1; c <= kCities; ++c) {
        saved.Colours[c] = static_cast<std::int16_t>(OwnerColour(game, c));
        saved.Armies[c] = game.state.Armies[c];
    }
    return saved;
}

// Write the file whole from the current map, holding the lock of the game's
// files; false when the lock could not be had, what the observer keeps
// beside the file could not be written first, or the file could not be
// written, and then the file on disk is as it was.
bool SaveGame(Game& game) {
    const files::UpdateLock lock = game.input.LockFiles();
    const bool saved = lock.held() &&
                       (game.observer == nullptr || game.observer->SavingGame(game)) &&
                       game.input.WriteFile(kSaveFileName, FormatSavedGame(SnapshotOf(game)));
    if (saved && game.observer != nullptr) game.observer->GameSaved(game);
    return saved;
}

// Read the file into the load tables.  A file that cannot be read or holds
// what the game never writes is refused with the ErrorTone, changes nothing
// and stays on disk; the new game then asks its questions as usual.
void LoadGame(Game& game) {
    const std::optional<std::string> bytes = game.input.ReadFile(kSaveFileName, kSaveFileLimit);
    const std::optional<SavedGame> saved = bytes ? ParseSavedGame(*bytes) : std::nullopt;
    if (!saved) {
        game.ErrorTone();
        return;
    }
    GameState& s = game.state;
    // The saved game is played by those who played it, whoever started this
    // one: a game of several people loads as that game, never as one
    // player's, and a one-player game as one player's.
    game.players = saved->players;
    // A game played by hand-over loads as that game, with its dice where the
    // save left them; any other saved game loads as one whose dice follow
    // the clock, as the rules draw them.
    game.PlayByHandOver(saved->handOverId, saved->reseeds);
    if (saved->handOverId != 0) game.input.random().state = saved->randomState;
    s.Level = saved->Level;
    s.ProductionCentreCount = saved->ProductionCentreCount;
    s.ProductionCentres = saved->ProductionCentres;
    s.SavedColours = saved->Colours;
    s.SavedArmies = saved->Armies;
    s.TurnCounter = 0;
    s.LoadedGame = 1;
}

void DrawQuitMenu(Game& game) {
    MessageLine(game, "QUIT ?  SELECT OPT.", 4);
    MessageLine(game, "                   ", 5);
    KeyHintLine(game, "1=RETURN TO GAME   ", 6, "1");
    KeyHintLine(game, "2=START A NEW GAME ", 7, "2");
    KeyHintLine(game, "3=SAVE GAME  Q=QUIT", 8, "3Q");
}

}  // namespace

TurnStep QuitMenu(Game& game) {
    for (;;) {
        game.input.FLUSHKEYS();
        DrawQuitMenu(game);
        const char key = game.input.GETKEY("123Qq");
        game.display.FONT8();
        ClearMessageArea(game);
        switch (key) {
            case '1':
                MessageLine(game, " ACTION ?:         ", 5);
                return TurnStep::ToReprompt();
            case '2':
                return TurnStep::To(Phase::NewGame);
            case 'Q':
                return TurnStep::To(Phase::QuitHandOver);
            default:
                break;
        }
        // Save, say so, and offer the menu again.  A save that failed is
        // never reported as saved.
        const bool saved = SaveGame(game);
        ClearMessageArea(game);
        if (saved) {
            MessageLine(game, " GAME SAVED...", 5, 14);
        } else {
            game.ErrorTone();
            MessageLine(game, " SAVE FAILED...", 5, 14);
        }
        game.input.WAITSECONDS(2);
    }
}

void SavedGameDialog(Game& game) {
    game.display.FONT8();
    ClearMessageArea(game);
    MessageLine(game, " THERE IS A SAVED ", 4, 14);
    MessageLine(game, " GAME ON FILE ?   ", 5, 14);
    KeyHintLine(game, " <L>oad Game       ", 6, "L", 11);
    KeyHintLine(game, " <D>on't Load      ", 7, "D", 11);
    KeyHintLine(game, " <E>rase Game      ", 8, "E", 11);
    const char key = game.input.GETKEY("LlDdEe");
    ClearMessageArea(game);
    if (key == 'L') LoadGame(game);
    if (key == 'E') game.input.DeleteFile(kSaveFileName);
}

void RedrawSavedMap(Game& game) {
    for (int c = 1; c <= kCities; ++c) {
        const int colour = game.state.SavedColours[c];
        PaintCity(game, c, colour);
        DrawCityLabel(game, c, colour);
        game.state.Armies[c] = game.state.SavedArmies[c];
        DrawArmyLabel(game, c, colour, false);
    }
}

}  // namespace veldoria
