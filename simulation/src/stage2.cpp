// DRUMO, the right-hand sides and the scratch file (not built yet).
#include "stages.hpp"

namespace drumo {

Flow stage2(Run& /*run*/) { return Flow::Next; }

}  // namespace drumo
