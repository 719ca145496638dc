// DRUMO, the left-hand side, or the factors of an old LU file (not built yet).
#include "stages.hpp"

namespace drumo {

Flow stage3(Run& /*run*/) { return Flow::Next; }

}  // namespace drumo
