// Writer of EQUATIONS files for tests: a model described plainly (name,
// version, identifier, vector variables, the matrix by columns, optional
// creation information) becomes the bytes of a record file, built here
// independently of the library. Blocks and records stay open to tests, so
// that they can reorder, drop, split or spoil them before the bytes are made.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace eq4 {

using int32 = std::int32_t;

inline constexpr std::string_view TAG = "    ";

// The data bytes of one record, item by item.
class Record {
 public:
  Record& text(std::string_view s);                   // as given
  Record& text(std::string_view s, std::size_t len);  // blank-padded or cut
  Record& integer(int32 v);
  Record& real(float v);
  std::string data;
};

// Tagged headed arrays as records, at most (budget - 4) numbers or
// (budget - 4) / len texts per record.
std::vector<std::string> headedInts(const std::vector<int32>& v, int32 budget = 8000);
std::vector<std::string> headedReals(const std::vector<float>& v, int32 budget = 8000);
std::vector<std::string> headedTexts(const std::vector<std::string>& v, std::size_t len,
                                     int32 budget = 30000);

struct Block {
  std::string label;                 // the header record's data
  std::vector<std::string> records;  // data of the records after it
};

enum class Framing { Escaped, Length };

// One framed record.
std::string escapedRecord(std::string_view data);
std::string lengthRecord(std::string_view data);
// The whole file: header byte, then each block's header and data records.
std::string fileBytes(const std::vector<Block>& blocks, Framing framing = Framing::Escaped);
// The data of each record of a whole file in the escaped framing.
std::vector<std::string> escapedRecords(const std::string& file);

struct Variable {
  std::string name;
  int32 length = 0;
};
struct Entry {
  int32 row = 0;
  float value = 0.0f;
};
struct Model {
  std::string name;        // 8 characters
  int32 version = 1;
  std::string identifier;  // 60 characters
  std::vector<Variable> variables;
  int32 equations = 0;
  std::vector<std::vector<Entry>> columns;  // one per component, variable after variable
  bool crei = false;                        // with a creation block
  std::string creiIdent;                    // 70 characters
  std::string creiRelease;                  // 70 characters
};

// The blocks CREI (when wanted), MODL, VARS, NROW, NONZ, RPOS, CPTR.
std::vector<Block> eq4Blocks(const Model& m, int32 numberBudget = 8000, int32 textBudget = 30000);
// The block with this label (the first one).
Block& block(std::vector<Block>& blocks, std::string_view label);

void writeBytes(const std::filesystem::path& path, const std::string& bytes);
void writeEq4(const std::filesystem::path& path, const Model& m);

// The fixture models (see fixtures.cpp).
const Model& smallModel();
const Model& tinyModel();
// Registers the scenario setups "small-model" (small.EQ4) and "tiny-model"
// (tiny.EQ4); call once before running scenarios.
void registerModelFixtures();

}  // namespace eq4
