// The short records of the ENVIRONMENT, LU and SOLUTION files.
#include "files/layouts.hpp"

#include "files/model.hpp"

namespace files {

namespace {

// Truth values are stored as the integers 1 and 0.
int32 truth(bool b) { return b ? 1 : 0; }

}  // namespace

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

int32 readUvalRecord(int32 unit, TextRef tagbuf, float& u) {
  RecordReader rec(unit);
  rec.text(tagbuf).real(u);
  return rec.finish();
}

void writeSlvsRecord(int32 unit, const SlvsRecord& r) {
  RecordWriter(unit)
      .text(layout::TAG)
      .integer(r.IFLAG)
      .integer(r.STRUCTRANK)
      .integer(truth(r.ABORTFLAG))
      .integer(r.NUMBLOCKS)
      .integer(r.MAXBLOCK)
      .integer(r.DIAGSTART)
      .integer(r.DIAGEND)
      .integer(r.LIRN)
      .integer(r.LICN)
      .integer(r.IRNCP)
      .integer(r.ICNCP)
      .integer(r.NZ)
      .real(r.U)
      .real(r.W1)
      .integer(r.MINLIRN)
      .integer(r.MINLICN)
      .integer(truth(r.TRACKBIG))
      .real(r.ORIGMAX)
      .real(r.FACTMAX)
      .end();
}

int32 readSlvsRecord(int32 unit, TextRef tagbuf, SlvsRecord& r) {
  int32 abortflag = 0;
  int32 trackbig = 0;
  RecordReader rec(unit);
  rec.text(tagbuf)
      .integer(r.IFLAG)
      .integer(r.STRUCTRANK)
      .integer(abortflag)
      .integer(r.NUMBLOCKS)
      .integer(r.MAXBLOCK)
      .integer(r.DIAGSTART)
      .integer(r.DIAGEND)
      .integer(r.LIRN)
      .integer(r.LICN)
      .integer(r.IRNCP)
      .integer(r.ICNCP)
      .integer(r.NZ)
      .real(r.U)
      .real(r.W1)
      .integer(r.MINLIRN)
      .integer(r.MINLICN)
      .integer(trackbig)
      .real(r.ORIGMAX)
      .real(r.FACTMAX);
  const int32 st = rec.finish();
  if (st == 0) {
    r.ABORTFLAG = abortflag != 0;
    r.TRACKBIG = trackbig != 0;
  }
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

int32 readKeyRecord(int32 unit, TextRef tagbuf, int32& variable, int32& component) {
  RecordReader rec(unit);
  rec.text(tagbuf).integer(variable).integer(component);
  return rec.finish();
}

}  // namespace files
