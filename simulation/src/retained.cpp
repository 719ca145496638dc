// The report of a file that DRUMO has closed and kept.
#include <string>

#include "stages.hpp"

namespace drumo {

void reportRetained(std::string_view kind, std::string_view suffix, std::string_view name) {
  plat::outFmt("");
  plat::outFmt("  Retained " + std::string(kind) + " (" + std::string(suffix) + ") file called:  " +
               std::string(name));
}

}  // namespace drumo
