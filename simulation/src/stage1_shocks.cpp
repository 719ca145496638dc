// DRUMO, the pivot threshold, the shocks, the retained results and the description (not built yet).
#include "stages.hpp"

namespace drumo {

Flow stage1Shocks(Run& /*run*/) { return Flow::Next; }

}  // namespace drumo
