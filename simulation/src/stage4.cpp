// DRUMO, the factorisation and the LU file (not built yet).
#include "stages.hpp"

namespace drumo {

Flow stage4(Run& /*run*/) { return Flow::Next; }

}  // namespace drumo
