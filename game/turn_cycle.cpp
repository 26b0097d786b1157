#include "game/phases.h"
#include "game/turn_cycle.h"

#include <stdexcept>

namespace veldoria {
Phase NextTurn(Game&) { throw std::logic_error("not built yet"); }
void CountReinforcements(Game&, int) { throw std::logic_error("not built yet"); }
}  // namespace veldoria
