#include "game/saved_game.h"

#include <stdexcept>

namespace veldoria {
void SavedGameDialog(Game&) { throw std::logic_error("not built yet"); }
void RedrawSavedMap(Game&) { throw std::logic_error("not built yet"); }
TurnStep QuitMenu(Game&) { throw std::logic_error("not built yet"); }
}  // namespace veldoria
