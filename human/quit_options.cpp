#include "human/dialogs.h"

#include <stdexcept>

namespace veldoria {
void QuitOptions(Game&) { throw std::logic_error("not built yet"); }
}  // namespace veldoria
