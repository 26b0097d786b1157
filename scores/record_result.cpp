#include "game/phases.h"

#include <stdexcept>

namespace veldoria {
Phase RecordResult(Game&) { throw std::logic_error("not built yet"); }
}  // namespace veldoria
