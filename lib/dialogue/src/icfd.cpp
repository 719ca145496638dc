// Search of a name in a list of texts without regard to letter case.
#include <string>

#include "dialogue/helpers.hpp"

namespace dialogue {

namespace {
// Compares the name with one entry after another, switching the case of a character in a working
// copy where it differs, and stops at the first entry that agrees. Without a match found stays
// "no" and position keeps its old value.
constexpr int32 MMLEN = 200;

void warningHead(std::string_view what) {
  plat::outFmt("");
  plat::outFmt(" " + std::string(what));
  plat::outFmt("");
  plat::outFmt(" ICFD  ");
}
}  // namespace

void ICFD(std::string_view name, int32 n, TextArray list, int32& position, TextRef found,
          TextRef errval) {
  found.assign("no");
  const auto len = static_cast<int32>(name.size());
  if (n >= 1 && list.textLen() != len) {
    warningHead(" ??WARNING in subroutine ");
    plat::outFree(name, list(1).view(), list.textLen(), len);
  }
  if (len > MMLEN) {
    plat::outFree("  **ERROR in ", "ICFD  ");
    plat::outFree(" NAME='", name, "'");
    errval.assign("E--NAME TOO LONG IN ICFD");
    return passOn("ICFD  ");  // this stop's trace line has no error text
  }
  plat::Text<MMLEN> work(name);
  for (int32 i = 1; i <= n; ++i) {
    const std::string_view entry = list(i).view();
    bool match = true;
    for (int32 pos = 1; pos <= len && match; ++pos) {
      const char e = pos <= static_cast<int32>(entry.size()) ? entry[static_cast<std::size_t>(pos - 1)] : ' ';
      if (e == work(pos)) continue;
      CHCS(work.view().substr(static_cast<std::size_t>(pos - 1), 1), work.ref().sub(pos, pos), errval);
      if (failed(errval)) return passOn("ICFD  ");
      match = e == work(pos);
    }
    if (!match) continue;
    const std::string_view typed = work.view().substr(0, static_cast<std::size_t>(len));
    if (plat::sameText(entry, typed)) {
      found.assign("ok");
      position = i;
      return;
    }
    warningHead(" ??ERROR in subroutine ");
    plat::outFree(len, name, typed, i, entry);
    errval.assign("E--TYPE: 4");
    return ownError("ICFD  ", errval);
  }
}

}  // namespace dialogue
