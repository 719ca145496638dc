// EQUATIONS files for tests: records, headed arrays, framing and the blocks
// of a model, written byte by byte.
#include "eq4_writer.hpp"

#include <algorithm>
#include <bit>
#include <fstream>
#include <stdexcept>

namespace eq4 {

// Appends the bytes as they are, with no length and no padding. Like the other appenders it
// returns the record, so that calls can be chained in field order.
Record& Record::text(std::string_view s) {
  data += s;
  return *this;
}

// Writes a field of exactly len characters: with len 4, "AB" is padded to "AB  " and "ABCDE" is
// cut to "ABCD".
Record& Record::text(std::string_view s, std::size_t len) {
  std::string t(s.substr(0, std::min(len, s.size())));
  t.resize(len, ' ');
  data += t;
  return *this;
}

// Writes the low byte first, whatever the byte order of the machine: 258 gives 02 01 00 00. The
// shifts work on an unsigned copy, so a negative value comes out in two's complement, -1 as four
// bytes FF.
Record& Record::integer(int32 v) {
  auto u = static_cast<std::uint32_t>(v);
  for (int k = 0; k < 4; ++k, u >>= 8) data += static_cast<char>(u & 0xFFu);
  return *this;
}

// Stores the bit pattern of the float, not its value converted to an integer: 1.0f is 3F800000 and
// is written as 00 00 80 3F.
Record& Record::real(float v) { return integer(std::bit_cast<int32>(v)); }

namespace {

// Splits count elements into records of at most per; put(rec, i) adds element i.
template <class Put>
std::vector<std::string> headed(std::size_t count, std::size_t per, Put put) {
  std::vector<std::string> recs;
  // Rounds up, and an empty array still gets one record, holding just the header. With 10 elements
  // and per 4 there are 3 records, with 4, 4 and 2 elements.
  const std::size_t nrec = count == 0 ? 1 : (count + per - 1) / per;
  std::size_t next = 0;
  for (std::size_t r = 0; r < nrec; ++r) {
    const std::size_t n = std::min(per, count - next);
    Record rec;
    // The first number counts down to 1 in the last record, the second is the total for the whole
    // array and the third the elements in this record. For 10 elements at 4 per record: 3 10 4,
    // then 2 10 4, then 1 10 2.
    rec.text(TAG).integer(static_cast<int32>(nrec - r)).integer(static_cast<int32>(count));
    rec.integer(static_cast<int32>(n));
    for (std::size_t i = 0; i < n; ++i) put(rec, next++);
    recs.push_back(rec.data);
  }
  return recs;
}

}  // namespace

// Four units of the budget are set aside, so a budget of 10 leaves 6 integers per record. It must
// be greater than 4, since headed divides by the remainder.
std::vector<std::string> headedInts(const std::vector<int32>& v, int32 budget) {
  return headed(v.size(), static_cast<std::size_t>(budget - 4),
                [&](Record& r, std::size_t i) { r.integer(v[i]); });
}

std::vector<std::string> headedReals(const std::vector<float>& v, int32 budget) {
  return headed(v.size(), static_cast<std::size_t>(budget - 4),
                [&](Record& r, std::size_t i) { r.real(v[i]); });
}

// Here the budget counts characters, and a text is never split between records: budget 80 with len
// 15 gives 76 / 15 = 5 texts. The budget must be at least len + 4.
std::vector<std::string> headedTexts(const std::vector<std::string>& v, std::size_t len,
                                     int32 budget) {
  return headed(v.size(), (static_cast<std::size_t>(budget) - 4) / len,
                [&](Record& r, std::size_t i) { r.text(v[i], len); });
}

// Puts FC before each data byte that is FC or FE, so that an FE without it can only be the end of
// the record. The data 01 FE 02 becomes 01 FC FE 02 FE, and empty data a single FE.
std::string escapedRecord(std::string_view data) {
  std::string out;
  for (char c : data) {
    // Where char is signed, c itself would be negative here and never equal 0xFC or 0xFE.
    const auto b = static_cast<unsigned char>(c);
    if (b == 0xFC || b == 0xFE) out += static_cast<char>(0xFC);
    out += c;
  }
  out += static_cast<char>(0xFE);
  return out;
}

namespace {

// A length field of the smallest size holding v, its size bits in the
// first byte (leading) or the last (trailing).
std::string lengthField(std::uint32_t v, bool trailing) {
  // The two lowest bits hold the size less one, which leaves 6, 14, 22 or 30 bits for the value; v
  // must therefore be below 2^30. For 100 the size is 2 and the field 100 * 4 + 1 = 401, written
  // as 91 01.
  const std::uint32_t size = v < 64 ? 1 : v < 16384 ? 2 : v < 4194304 ? 3 : 4;
  std::uint32_t field = v * 4 + (size - 1);
  std::string bytes;
  for (std::uint32_t k = 0; k < size; ++k, field >>= 8) bytes += static_cast<char>(field & 0xFFu);
  // Reversing puts the size bits in the very last byte, where a reader going backwards meets them
  // first: 100 becomes 01 91.
  if (trailing) std::reverse(bytes.begin(), bytes.end());
  return bytes;
}

}  // namespace

// The trailing length counts the data and the leading field, so the two fields can differ in size:
// 63 bytes of data take a 1-byte field in front, but the trailing value is 64 and needs 2 bytes.
std::string lengthRecord(std::string_view data) {
  const auto len = static_cast<std::uint32_t>(data.size());
  const std::string lead = lengthField(len, false);
  return lead + std::string(data) + lengthField(len + static_cast<std::uint32_t>(lead.size()), true);
}

std::string fileBytes(const std::vector<Block>& blocks, Framing framing) {
  const bool escaped = framing == Framing::Escaped;
  // The first byte of the file tells which framing follows. Each block is then its label, framed
  // as a record of its own, followed by its records.
  std::string out(1, static_cast<char>(escaped ? 0xFC : 0xFD));
  const auto frame = [&](std::string_view d) { return escaped ? escapedRecord(d) : lengthRecord(d); };
  for (const Block& b : blocks) {
    out += frame(b.label);
    for (const std::string& r : b.records) out += frame(r);
  }
  return out;
}

// Undoes the escaped framing and returns labels and data records alike, in file order. It starts
// at index 1 to pass over the framing byte, takes the byte after FC literally, and drops a tail
// that no FE closes.
std::vector<std::string> escapedRecords(const std::string& file) {
  std::vector<std::string> recs;
  std::string cur;
  for (std::size_t i = 1; i < file.size(); ++i) {
    const auto b = static_cast<unsigned char>(file[i]);
    if (b == 0xFC) {
      if (++i < file.size()) cur += file[i];
    } else if (b == 0xFE) {
      recs.push_back(cur);
      cur.clear();
    } else {
      cur += file[i];
    }
  }
  return recs;
}

std::vector<Block> eq4Blocks(const Model& m, int32 numberBudget, int32 textBudget) {
  std::vector<Block> blocks;
  if (m.crei)
    blocks.push_back({"CREI", {Record().text(TAG).text(m.creiIdent, 70).text(m.creiRelease, 70).data}});
  blocks.push_back(
      {"MODL", {Record().text(TAG).text(m.name, 8).integer(m.version).text(m.identifier, 60).data}});

  std::vector<std::string> names;
  std::vector<int32> lengths;
  for (const Variable& v : m.variables) {
    names.push_back(v.name);
    lengths.push_back(v.length);
  }
  Block vars{"VARS", headedTexts(names, 15, textBudget)};
  // The lengths follow the names in the same block as a second headed array, whose countdown
  // starts afresh.
  for (std::string& r : headedInts(lengths, numberBudget)) vars.records.push_back(r);
  blocks.push_back(vars);
  blocks.push_back({"NROW", {Record().text(TAG).integer(m.equations).data}});

  std::vector<float> values;
  std::vector<int32> rows;
  std::vector<int32> starts;
  for (const auto& col : m.columns) {
    // Positions count from 1 and there is no closing entry after the last column. Columns with 2,
    // 0 and 1 entries give 1, 3, 3, so an empty column has the same start as the next one.
    starts.push_back(static_cast<int32>(values.size()) + 1);
    for (const Entry& e : col) {
      values.push_back(e.value);
      rows.push_back(e.row);
    }
  }
  // Values and rows were filled in step, so element i of NONZ belongs to element i of RPOS, and
  // CPTR points into both.
  blocks.push_back({"NONZ", headedReals(values, numberBudget)});
  blocks.push_back({"RPOS", headedInts(rows, numberBudget)});
  blocks.push_back({"CPTR", headedInts(starts, numberBudget)});
  return blocks;
}

// Returns the first block with the label by reference, so a caller can change it in place before
// the bytes are made. The reference lasts only until the vector reallocates or drops the block.
Block& block(std::vector<Block>& blocks, std::string_view label) {
  for (Block& b : blocks)
    if (b.label == label) return b;
  throw std::invalid_argument("no block " + std::string(label));
}

void writeBytes(const std::filesystem::path& path, const std::string& bytes) {
  // Binary mode matters because a data byte may equal a newline, which text mode would expand on
  // some platforms.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

void writeEq4(const std::filesystem::path& path, const Model& m) {
  writeBytes(path, fileBytes(eq4Blocks(m)));
}

}  // namespace eq4
