// Record files: the framing of records on a unit's bytes, header records of
// blocks, rewinding and the stop lines of a failed record read.
//
// Escaped framing (written by the system): byte 0 is FCh; each record is its
// data bytes, every FCh or FEh among them written as FCh and that byte, then
// one FEh. Length framing (read only): byte 0 is FDh; each record is a
// leading length field, the data as they are and a trailing length field.
// Integers and reals are 4-byte little-endian items; texts have their
// declared length.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/platform.hpp"

namespace files {

using plat::int32;
using plat::TextRef;

// Framing kind of an open unit, kept in plat::unitMark (0 for a text file).
inline constexpr int32 FRAMING_ESCAPED = 1;
inline constexpr int32 FRAMING_LENGTH = 2;

inline constexpr unsigned char HEADER_ESCAPED = 0xFC;
inline constexpr unsigned char HEADER_LENGTH = 0xFD;
inline constexpr unsigned char ESCAPE = 0xFC;
inline constexpr unsigned char RECORD_END = 0xFE;

// Read statuses: 0 success, END_OF_FILE no record left, positive a read error
// (these, or a status of the platform).
inline constexpr int32 END_OF_FILE = plat::END_OF_FILE;
inline constexpr int32 STATUS_SHORT_RECORD = 1001;     // items beyond the record's end
inline constexpr int32 STATUS_BAD_ESCAPE = 1002;       // FCh before a byte other than FCh, FEh
inline constexpr int32 STATUS_TRUNCATED = 1003;        // the file ends inside a record
inline constexpr int32 STATUS_NOT_RECORD_FILE = 1004;  // first byte neither FCh nor FDh

// One record written to a unit in the escaped framing: items in order, then
// end(), which writes the ending FEh (the destructor ends an unended record).
// A failed write ends the run.
class RecordWriter {
 public:
  explicit RecordWriter(int32 unit);
  ~RecordWriter();
  RecordWriter(const RecordWriter&) = delete;
  RecordWriter& operator=(const RecordWriter&) = delete;

  RecordWriter& text(std::string_view t);  // exactly its length
  RecordWriter& integer(int32 v);
  RecordWriter& real(float v);
  // Each element as an integer or real item, in order.
  RecordWriter& integers(plat::Span1<const int32> v);
  RecordWriter& reals(plat::Span1<const float> v);
  void end();

 private:
  void put(unsigned char b);
  void word(std::uint32_t u);
  void flush();

  int32 unit_;
  bool ended_ = false;
  std::size_t used_ = 0;
  std::array<unsigned char, 8192> buf_;  // most records go out in one write
};

// One read of the next record of a unit: items from the record's start, in
// order, then finish(), which skips the rest of the record. After the first
// failure the remaining items are not read and their targets keep what they
// held (a text may be partly filled).
class RecordReader {
 public:
  explicit RecordReader(int32 unit);
  RecordReader(const RecordReader&) = delete;
  RecordReader& operator=(const RecordReader&) = delete;

  RecordReader& text(TextRef t);  // t.len() bytes
  RecordReader& integer(int32& v);
  RecordReader& real(float& v);
  RecordReader& skip(std::int64_t bytes);  // data bytes passed over
  bool good() const { return status_ == 0; }
  // 0, END_OF_FILE (no record left) or a positive status.
  int32 finish();

 private:
  bool begin();
  bool dataByte(unsigned char& b);  // false at the record's end or a failure
  int32 rawByte(bool inside);       // a byte, or negative with status_ set

  int32 unit_;
  int32 framing_;
  plat::ByteReader bytes_;
  int32 status_ = 0;
  bool begun_ = false;
  bool ended_ = false;
  std::int64_t left_ = 0;     // length framing: data bytes left
  std::int64_t trailer_ = 0;  // length framing: size of the trailing field
};

// Rewinds a unit; a record file then stands just after its header byte.
// 0 or a positive status.
int32 rewindFile(int32 unit);

// A header record holding only the block label.
void writeHeaderRecord(int32 unit, std::string_view label);

// The stop lines of a record read that failed with status (END_OF_FILE or
// positive) and the error value "E--END OF FILE DURING READ" or
// "E--READ ERROR"; the caller prints its trace line with the error text.
void reportReadFailure(int32 unit, int32 status, TextRef errval);

}  // namespace files
