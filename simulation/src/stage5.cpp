// DRUMO, the SOLUTION file and its columns (not built yet).
#include "stages.hpp"

namespace drumo {

Flow stage5(Run& /*run*/) { return Flow::Next; }

}  // namespace drumo
