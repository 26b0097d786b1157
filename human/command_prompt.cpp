#include "human/command_prompt.h"

#include <stdexcept>

namespace veldoria {
Phase CommandPrompt(Game&) { throw std::logic_error("not built yet"); }
}  // namespace veldoria
