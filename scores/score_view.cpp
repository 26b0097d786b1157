#include "scores/score_view.h"

#include <stdexcept>

namespace veldoria {
TurnStep ScoreView(Game&) { throw std::logic_error("not built yet"); }
}  // namespace veldoria
