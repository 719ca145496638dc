// Writes the seed corpus of the fuzz target into the directory given: valid
// files of the fixture models in both framings, split arrays, and a few
// malformed files.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "eq4_writer.hpp"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: files_fuzz_seeds <directory>\n");
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  std::filesystem::create_directories(dir);
  const auto put = [&](const char* name, const std::string& bytes) { eq4::writeBytes(dir / name, bytes); };
  using eq4::Framing;

  // Kept in a variable because the truncated seed further down is cut from these same bytes.
  const std::string small = eq4::fileBytes(eq4::eq4Blocks(eq4::smallModel()));
  put("small", small);
  put("tiny", eq4::fileBytes(eq4::eq4Blocks(eq4::tinyModel())));
  put("small-length", eq4::fileBytes(eq4::eq4Blocks(eq4::smallModel()), Framing::Length));
  put("tiny-split", eq4::fileBytes(eq4::eq4Blocks(eq4::tinyModel(), 6, 19)));
  // The same blocks in reverse order, so a search for a label meets them in another sequence.
  std::vector<eq4::Block> reversed = eq4::eq4Blocks(eq4::tinyModel());
  std::reverse(reversed.begin(), reversed.end());
  put("tiny-reversed", eq4::fileBytes(reversed));

  put("truncated", small.substr(0, small.size() / 2));
  // The explicit lengths count every byte, and the literals are split because a letter such as A
  // or C right after \xFC would be read as another hexadecimal digit.
  put("bad-escape", std::string("\xFC" "MODL\xFC" "A\xFE", 8));
  // Ends on the escape byte 0xFC with no byte after it.
  put("open-escape", std::string("\xFC" "CREI\xFE    \xFC", 11));
  put("wrong-first-byte", "CREI\r\nid\r\nrelease\r\n");
  // 0xFC then 0xFE at once: the first record holds no bytes.
  put("empty-record", std::string("\xFC\xFE" "VARS\xFE", 7));
  std::vector<eq4::Block> huge = eq4::eq4Blocks(eq4::tinyModel());
  // Total and count claim 0x7FFFFFFF elements, but none follow.
  eq4::block(huge, "NONZ").records = {eq4::Record().text(eq4::TAG).integer(1).integer(0x7FFFFFFF).integer(0x7FFFFFFF).data};
  eq4::block(huge, "VARS").records[1] = eq4::Record().text(eq4::TAG).integer(-3).integer(-1).integer(-2).data;
  put("huge-counts", eq4::fileBytes(huge));
  put("length-huge", std::string("\xFD\xFF\xFF\xFF\xFF" "MODL", 9));
  return 0;
}
