// File names as the programs take them: a name typed at the terminal, of
// which the legal leading part counts (LFNAM), and the full name opened,
// that part with the suffix of the file's kind.
#pragma once

#include <string>
#include <string_view>

#include "dialogue/answers.hpp"

namespace files {

using plat::int32;

// A file name of at most N characters and the length of the part that
// counts: of a typed name its legal leading part (0 when nothing usable was
// typed), of a full name all of it.
template <int32 N>
struct FileName {
  plat::Text<N> name;
  int32 length = 0;
  std::string_view view() const { return name.view().substr(0, static_cast<std::size_t>(length)); }

  // A name typed at the terminal (LFNAM).
  void read(plat::TextRef errval) { dialogue::LFNAM(name, length, N, errval); }
  // The legal part of a typed name with a suffix.
  void assign(std::string_view legal, std::string_view suffix) {
    const std::string full = std::string(legal) + std::string(suffix);
    name = full;
    length = static_cast<int32>(full.size());
  }
};

}  // namespace files
