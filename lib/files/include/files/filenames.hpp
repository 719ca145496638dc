// File names as the programs take them: the name typed at the terminal, of
// which the legal leading part counts (LFNAM), and the full name opened,
// that part with the suffix of the file's kind.
#pragma once

#include <string>
#include <string_view>

#include "dialogue/answers.hpp"

namespace files {

using plat::int32;

// A name typed at the terminal: the line, at most N characters of it read,
// and the length of its legal leading part (0 when nothing usable was typed).
template <int32 N>
struct TypedName {
  plat::Text<N> name;
  int32 length = 0;
  std::string_view legal() const {
    return name.view().substr(0, static_cast<std::size_t>(length));
  }
  // Reads the name with LFNAM.
  void read(plat::TextRef errval) { dialogue::LFNAM(name, length, N, errval); }
};

// The name being opened: a typed name's legal part with a suffix.
template <int32 N>
struct FullName {
  plat::Text<N> text;
  int32 length = 0;
  std::string_view view() const {
    return text.view().substr(0, static_cast<std::size_t>(length));
  }
  void assign(std::string_view legal, std::string_view suffix) {
    const std::string full = std::string(legal) + std::string(suffix);
    text = full;
    length = static_cast<int32>(full.size());
  }
};

}  // namespace files
