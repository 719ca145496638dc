// Record framing on the bytes of a unit: writing escaped records, reading
// records of either framing item by item, rewinding past the header byte,
// and the stop lines of a failed read.
#include "files/records.hpp"

#include <bit>
#include <cstring>
#include <string>

namespace files {

namespace {

bool isRecordUnit(int32 framing) { return framing == FRAMING_ESCAPED || framing == FRAMING_LENGTH; }

// Size of the smallest length field that holds v.
std::int64_t fieldSize(std::int64_t v) {
  // Two bits of the field hold its own size, as begin() decodes it, which leaves 6, 14, 22 or 30
  // bits for the value: 63 fits in one byte, 64 needs two.
  if (v < 64) return 1;
  if (v < 16384) return 2;
  if (v < 4194304) return 3;
  return 4;
}

}  // namespace

// ---- writing

RecordWriter::RecordWriter(int32 unit) : unit_(unit) {
  // Only the escaped framing is ever written; files with length framing can be read but not
  // extended.
  if (plat::unitMark(unit) != FRAMING_ESCAPED)
    plat::fatal("record write on unit " + std::to_string(unit) + ", which is no escaped record file");
}

// A writer that goes out of scope still closes its record; after an explicit end() this does
// nothing.
RecordWriter::~RecordWriter() { end(); }

void RecordWriter::flush() {
  if (used_ > 0) plat::putBytes(unit_, buf_.data(), used_);
  used_ = 0;
}

void RecordWriter::put(unsigned char b) {
  // Room for two bytes, since b may need an escape before it.
  if (used_ + 2 > buf_.size()) flush();
  if (b == ESCAPE || b == RECORD_END) buf_[used_++] = ESCAPE;
  buf_[used_++] = b;
}

RecordWriter& RecordWriter::text(std::string_view t) {
  for (char c : t) put(static_cast<unsigned char>(c));
  return *this;
}

// Four bytes, least significant first, escaped.
inline void RecordWriter::word(std::uint32_t u) {
  // Eight is the worst case, four bytes each with an escape; the writes below do not test for room
  // again.
  if (used_ + 8 > buf_.size()) flush();
  // no byte FCh or FEh (those with every bit but the second set): as it is
  const std::uint32_t x = (u | 0x02020202u) ^ 0xFEFEFEFEu;
  // The copy puts the bytes down in memory order, which is the file's order only on a
  // little-endian machine; others take the loop.
  if constexpr (std::endian::native == std::endian::little) {
    // A byte of x is zero just where u has FCh or FEh: both become FEh after the OR and 0 after
    // the XOR, while 41h becomes 43h and then BDh. The expression is zero when no byte of x is, so
    // the word needs no escapes.
    if (((x - 0x01010101u) & ~x & 0x80808080u) == 0) {
      std::memcpy(buf_.data() + used_, &u, 4);
      used_ += 4;
      return;
    }
  }
  for (int k = 0; k < 4; ++k, u >>= 8) {
    const auto b = static_cast<unsigned char>(u & 0xFFu);
    if (b == ESCAPE || b == RECORD_END) buf_[used_++] = ESCAPE;
    buf_[used_++] = b;
  }
}

RecordWriter& RecordWriter::integer(int32 v) {
  word(static_cast<std::uint32_t>(v));
  return *this;
}

// No count or separator is written, so a reader has to know the number from elsewhere; an empty
// span adds nothing.
RecordWriter& RecordWriter::integers(plat::Span1<const int32> v) {
  const int32* p = v.data();
  for (int32 i = 0; i < v.size(); ++i) word(static_cast<std::uint32_t>(p[i]));
  return *this;
}

RecordWriter& RecordWriter::reals(plat::Span1<const float> v) {
  const float* p = v.data();
  for (int32 i = 0; i < v.size(); ++i) word(std::bit_cast<std::uint32_t>(p[i]));
  return *this;
}

RecordWriter& RecordWriter::real(float v) { return integer(std::bit_cast<int32>(v)); }

void RecordWriter::end() {
  if (ended_) return;
  if (used_ + 1 > buf_.size()) flush();
  // Stored directly, because put() would escape the mark and turn it into data.
  buf_[used_++] = RECORD_END;
  flush();
  ended_ = true;
}

// ---- reading

RecordReader::RecordReader(int32 unit)
    : unit_(unit), framing_(plat::unitMark(unit)), bytes_(unit) {
  if (!isRecordUnit(framing_))
    plat::fatal("record read on unit " + std::to_string(unit) + ", which is no record file");
}

// Returns the byte, or -1 with status_ set. With inside false, running out of bytes is a plain end
// of file between records; with it true, the record was cut off.
int32 RecordReader::rawByte(bool inside) {
  const int32 c = bytes_.next();
  if (c >= 0) return c;
  if (c == plat::READ_FAILED) {
    status_ = plat::readStatus(unit_);
    // A failed read must never leave a status of 0 or below, which would pass for success or end
    // of file.
    if (status_ <= 0) status_ = STATUS_TRUNCATED;
  } else {
    status_ = inside ? STATUS_TRUNCATED : END_OF_FILE;
  }
  return -1;
}

// Starts the record: for the length framing, reads the leading field.
bool RecordReader::begin() {
  begun_ = true;
  if (framing_ == FRAMING_ESCAPED) return true;
  const int32 first = rawByte(false);
  if (first < 0) return false;
  // The low two bits give the field's size less one, the rest the data length. The bytes 91h 01h
  // make 0191h: size 2, length 100.
  const int size = (first & 3) + 1;
  std::uint32_t field = static_cast<std::uint32_t>(first);
  for (int k = 1; k < size; ++k) {
    const int32 b = rawByte(true);
    if (b < 0) return false;
    field |= static_cast<std::uint32_t>(b) << (8 * k);
  }
  left_ = field >> 2;
  // The trailing field's size follows from data plus leading field: 63 data bytes have a one-byte
  // field in front, but their sum of 64 needs two bytes behind.
  trailer_ = fieldSize(left_ + size);
  return true;
}

bool RecordReader::dataByte(unsigned char& b) {
  // False with status_ still 0 means the record's end, otherwise a failure. Both last, so chained
  // reads after either one consume nothing more.
  if (status_ != 0 || ended_) return false;
  const bool first = !begun_;
  if (first && !begin()) return false;
  if (framing_ == FRAMING_LENGTH) {
    if (left_ == 0) {
      ended_ = true;
      return false;
    }
    const int32 c = rawByte(true);
    if (c < 0) return false;
    --left_;
    b = static_cast<unsigned char>(c);
    return true;
  }
  // Only the record's first byte may meet the end of the file without counting as truncated.
  const int32 c = rawByte(!first);
  if (c < 0) return false;
  if (c == RECORD_END) {
    ended_ = true;
    return false;
  }
  if (c != ESCAPE) {
    b = static_cast<unsigned char>(c);
    return true;
  }
  const int32 e = rawByte(true);
  if (e < 0) return false;
  if (e != ESCAPE && e != RECORD_END) {
    status_ = STATUS_BAD_ESCAPE;
    return false;
  }
  b = static_cast<unsigned char>(e);
  return true;
}

RecordReader& RecordReader::text(TextRef t) {
  for (int32 i = 1; i <= t.len(); ++i) {
    unsigned char b = 0;
    if (!dataByte(b)) {
      // An earlier status is kept, so the first cause is what finish() returns. The bytes already
      // stored in t stay there.
      if (status_ == 0) status_ = STATUS_SHORT_RECORD;
      return *this;
    }
    t(i) = static_cast<char>(b);
  }
  return *this;
}

RecordReader& RecordReader::integer(int32& v) {
  std::uint32_t u = 0;
  for (int k = 0; k < 4; ++k) {
    unsigned char b = 0;
    if (!dataByte(b)) {
      if (status_ == 0) status_ = STATUS_SHORT_RECORD;
      return *this;
    }
    u |= static_cast<std::uint32_t>(b) << (8 * k);
  }
  v = static_cast<int32>(u);
  return *this;
}

RecordReader& RecordReader::real(float& v) {
  int32 bits = 0;
  integer(bits);
  if (good()) v = std::bit_cast<float>(bits);
  return *this;
}

// Counts data bytes, not file bytes: an escaped pair is one.
RecordReader& RecordReader::skip(std::int64_t bytes) {
  for (std::int64_t k = 0; k < bytes; ++k) {
    unsigned char b = 0;
    if (!dataByte(b)) {
      if (status_ == 0) status_ = STATUS_SHORT_RECORD;
      return *this;
    }
  }
  return *this;
}

int32 RecordReader::finish() {
  unsigned char b = 0;
  // Reads off whatever the caller did not ask for, so the next reader starts at the next record;
  // POSFIL depends on this when it reads just a label's length of each.
  while (dataByte(b)) {
  }
  if (status_ == 0 && framing_ == FRAMING_LENGTH) {
    // The trailing field is stepped over without being compared, and only after a good read.
    for (std::int64_t k = 0; k < trailer_ && status_ == 0; ++k) rawByte(true);
    trailer_ = 0;
  }
  return status_;
}

// ---- positioning and reports

int32 rewindFile(int32 unit) {
  const int32 st = plat::rewindUnit(unit);
  // Text units have no header byte, so for them the plain rewind is all.
  if (st != 0 || !isRecordUnit(plat::unitMark(unit))) return st;
  const int32 c = plat::getByte(unit);  // the header byte
  // An end of file here is no failure; the next record read will report it.
  if (c == plat::READ_FAILED) return plat::readStatus(unit) > 0 ? plat::readStatus(unit) : STATUS_TRUNCATED;
  return 0;
}

void writeHeaderRecord(int32 unit, std::string_view label) { RecordWriter(unit).text(label).end(); }

// Prints and sets errval only; callers add their own name with PERETM. The status must not be 0,
// which would be reported as a read error.
void reportReadFailure(int32 unit, int32 status, TextRef errval) {
  plat::outFmt("");
  if (status == END_OF_FILE) {
    plat::outFmt("   **STOP since end of file reached during");
    plat::outFree("    a read statement from unit number: ", unit);
    errval.assign("E--END OF FILE DURING READ");
    return;
  }
  plat::outFmt("   **STOP since error during read from");
  plat::outFree("    unit number: ", unit);
  plat::outFree("     (IOSTAT value: ", status, ".)");
  errval.assign("E--READ ERROR");
}

}  // namespace files
