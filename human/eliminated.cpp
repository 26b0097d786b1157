#include "game/phases.h"

#include <stdexcept>

namespace veldoria {
Phase EliminatedDialog(Game&) { throw std::logic_error("not built yet"); }
}  // namespace veldoria
