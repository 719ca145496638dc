// Readable form of a check code.
#include <string>

#include "dialogue/errors.hpp"

namespace dialogue {

// Splits a check code by its length into letter, type and position, so "E 1 110" becomes "E--TYPE:
// 1  POSITION: 110"; codes of two or three characters have no position.
void DCDEV(std::string_view chkcod, TextRef errval) {
  const std::size_t len = chkcod.size();
  std::string text;
  if (len <= 1) {
    text = chkcod;
  } else if (len <= 3) {
    text = std::string(chkcod.substr(0, 1)) + "- TYPE:" + std::string(chkcod.substr(1));
  } else {
    text = std::string(chkcod.substr(0, 1)) + "--TYPE:" + std::string(chkcod.substr(1, 2)) +
           "  POSITION:" + std::string(chkcod.substr(3));
  }
  errval.assign(text);
}

}  // namespace dialogue
