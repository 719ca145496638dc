// DRUMO, the EQUATIONS and SOLUTION files and the economic environment (not built yet).
#include "stages.hpp"

namespace drumo {

Flow stage1Environment(Run& /*run*/) { return Flow::Next; }

}  // namespace drumo
