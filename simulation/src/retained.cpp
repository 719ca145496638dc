// The report of a file that DRUMO has closed and kept, and the lines that
// hand one stage over to the next.
#include <string>

#include "stages.hpp"

namespace drumo {

void reportRetained(std::string_view kind, std::string_view suffix, std::string_view name) {
  plat::outFmt("");
  plat::outFmt("  Retained " + std::string(kind) + " (" + std::string(suffix) + ") file called:  " +
               std::string(name));
}

void beginStage(int32 n) {
  plat::outFmt("");
  plat::outFmt("  BEGIN STAGE " + std::to_string(n) + ".");
  plat::outFree("  ");
}

void endStage(int32 n) {
  plat::outFmt("");
  plat::outFmt("  END OF STAGE " + std::to_string(n) + ".");
}

}  // namespace drumo
