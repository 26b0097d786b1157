#include "game/phases.h"

#include <stdexcept>

namespace veldoria {
Phase WinScreen(Game&) { throw std::logic_error("not built yet"); }
}  // namespace veldoria
