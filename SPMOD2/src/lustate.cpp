// The process-wide solver state and the factorisation's working copies, both
// with their initial values from program start; nothing resets them.
#include "spmod2/internal.hpp"

namespace spmod2 {

LUState& LUSTATE() {
  static LUState state;
  return state;
}

BLState& BLSTATE() {
  static BLState state;
  return state;
}

Span2<int32> columns(Span2<int32> w, int32 first, int32 count) {
  if (first < 1 || count < 0 || first - 1 > w.cols() - count)
    plat::indexFault("work array columns", first, w.cols());
  return {w.data() + static_cast<std::ptrdiff_t>(first - 1) * w.rows(), w.rows(), count};
}

}  // namespace spmod2
