// The short records of the ENVIRONMENT, LU and SOLUTION files.
#include "files/layouts.hpp"

#include <type_traits>

#include "files/model.hpp"

namespace files {

namespace {

// Truth values are stored as the integers 1 and 0.
int32 truth(bool b) { return b ? 1 : 0; }

}  // namespace

// The header record lets POSFIL find the block; the data record follows it at once. Text<N> fixes
// the two texts' lengths, and RMODEL reads the items back in this same order, so both must change
// together.
void writeModelBlock(int32 unit, std::string_view name, int32 version, std::string_view ident) {
  writeHeaderRecord(unit, layout::MODL);
  RecordWriter(unit)
      .text(layout::TAG)
      .text(plat::Text<MODEL_NAME_LENGTH>(name))
      .integer(version)
      .text(plat::Text<MODEL_IDENT_LENGTH>(ident))
      .end();
}

void writeUvalBlock(int32 unit, float u) {
  writeHeaderRecord(unit, layout::UVAL);
  RecordWriter(unit).text(layout::TAG).real(u).end();
}

// Expects the unit just after the UVAL header record. The tag is handed back unchecked, and u
// keeps its old value unless all four of its bytes arrive.
int32 readUvalRecord(int32 unit, TextRef tagbuf, float& u) {
  RecordReader rec(unit);
  rec.text(tagbuf).real(u);
  return rec.finish();
}

// The 19 items of the SLVS record in their order, each handed to item().
template <class Record, class Item>
void slvsItems(Record& r, Item&& item) {
  // This order is the file format for writer and reader alike; moving an item makes existing files
  // read wrongly. Each item takes four bytes before escaping, 76 in all after the tag.
  item(r.IFLAG);
  item(r.STRUCTRANK);
  item(r.ABORTFLAG);
  item(r.NUMBLOCKS);
  item(r.MAXBLOCK);
  item(r.DIAGSTART);
  item(r.DIAGEND);
  item(r.LIRN);
  item(r.LICN);
  item(r.IRNCP);
  item(r.ICNCP);
  item(r.NZ);
  item(r.U);
  item(r.W1);
  item(r.MINLIRN);
  item(r.MINLICN);
  item(r.TRACKBIG);
  item(r.ORIGMAX);
  item(r.FACTMAX);
}

void writeSlvsRecord(int32 unit, const SlvsRecord& r) {
  RecordWriter rec(unit);
  rec.text(layout::TAG);
  slvsItems(r, [&rec](const auto& v) {
    using T = std::remove_cvref_t<decltype(v)>;
    // The type is chosen at compile time; without the float case a real would be converted to an
    // integer and lose its fraction.
    if constexpr (std::is_same_v<T, bool>) {
      rec.integer(truth(v));
    } else if constexpr (std::is_same_v<T, float>) {
      rec.real(v);
    } else {
      rec.integer(v);
    }
  });
  rec.end();
}

int32 readSlvsRecord(int32 unit, TextRef tagbuf, SlvsRecord& r) {
  // Items go into a copy, so a record that breaks off halfway leaves r as it was.
  SlvsRecord got = r;
  RecordReader rec(unit);
  rec.text(tagbuf);
  slvsItems(got, [&rec](auto& v) {
    using T = std::remove_cvref_t<decltype(v)>;
    if constexpr (std::is_same_v<T, bool>) {
      // A stored 256 gives false and 257 gives true.
      int32 flag = 0;
      rec.integer(flag);
      v = (flag & 0xFF) != 0;  // only the low byte counts
    } else if constexpr (std::is_same_v<T, float>) {
      rec.real(v);
    } else {
      rec.integer(v);
    }
  });
  const int32 st = rec.finish();
  if (st == 0) r = got;
  return st;
}

void writeCinaBlock(int32 unit, std::string_view cumulative, std::string_view individual) {
  writeHeaderRecord(unit, layout::CINA);
  RecordWriter(unit)
      .text(layout::TAG)
      .text(plat::Text<1>(cumulative))
      .text(plat::Text<1>(individual))
      .end();
}

// The reader takes as many bytes as each argument is long, so both letters need buffers of length
// 1 to match the writer.
int32 readCinaRecord(int32 unit, TextRef tagbuf, TextRef cumulative, TextRef individual) {
  RecordReader rec(unit);
  rec.text(tagbuf).text(cumulative).text(individual);
  return rec.finish();
}

void writeCountRecord(int32 unit, int32 count) {
  RecordWriter(unit).text(layout::TAG).integer(count).end();
}

int32 readCountRecord(int32 unit, TextRef tagbuf, int32& count) {
  RecordReader rec(unit);
  rec.text(tagbuf).integer(count);
  return rec.finish();
}

void writeKeyRecord(int32 unit, int32 variable, int32 component) {
  RecordWriter(unit).text(layout::TAG).integer(variable).integer(component).end();
}

// A record ending after the first integer has already changed variable, so the status must be
// looked at before either value is used.
int32 readKeyRecord(int32 unit, TextRef tagbuf, int32& variable, int32& component) {
  RecordReader rec(unit);
  rec.text(tagbuf).integer(variable).integer(component);
  return rec.finish();
}

}  // namespace files
