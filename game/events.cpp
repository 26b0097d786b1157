#include "game/events.h"

#include <stdexcept>

namespace veldoria {
void IslandEvent(Game&) { throw std::logic_error("not built yet"); }
}  // namespace veldoria
