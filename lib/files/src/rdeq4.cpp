// RDEQ4: reads an EQUATIONS file: the model identification, the vector
// variables, the number of equations, the nonzeros, their rows and the column
// pointers, each block found by its label; checks them against the
// capacities and each other, and appends the end pointer.
#include <string>

#include "dialogue/errors.hpp"
#include "dialogue/helpers.hpp"
#include "files/model.hpp"
#include "files/sequential.hpp"

namespace files {

namespace {
// Data records start with these four blanks, which differ from every label sought here, so POSFIL
// cannot take one for a block header.
constexpr std::string_view TAG = "    ";
}  // namespace

void RDEQ4(int32 unit, int32 capvars, std::string_view capvarsname, int32 caplen,
           std::string_view caplenname, int32 capeq, std::string_view capeqname, int32 capa,
           std::string_view capaname, int32 capirn, std::string_view capirnname, int32 capcol,
           std::string_view capcolname, int32 startnz, int32 startptr, TextRef name,
           int32& version, TextRef ident, int32& nvars, TextArray names, Span1<int32> lengths,
           int32& neq, int32& nnz, Span1<float> a, Span1<int32> irn, int32& ncol,
           Span1<int32> colptr, TextRef errval) {
  constexpr std::string_view own = "RDEQ4 ";
  // Shared by all the steps below and overwritten by each. Its length of 4 is required by RMODEL,
  // by POSFIL for the four-letter labels and by the readers for TAG.
  plat::Text<4> tag;

  // check the start positions
  dialogue::TSTLEI(1, startnz, "E 1  80", errval);
  if (dialogue::failed(errval)) return dialogue::ownError(own, errval);
  dialogue::TSTLEI(1, startptr, "E 1  90", errval);
  if (dialogue::failed(errval)) return dialogue::ownError(own, errval);

  // model identification and vector variables
  RMODEL(unit, name, version, ident, tag, errval);
  if (dialogue::failed(errval)) return dialogue::passOn(own);
  // RMODEL leaves the tag it read in the buffer unchecked, so it is compared here.
  dialogue::TSTEQC(tag, TAG, "E 2 105", errval);
  if (dialogue::failed(errval)) return dialogue::ownError(own, errval);
  RDVARS(unit, capvars, capvarsname, caplen, caplenname, nvars, names, lengths, TAG, tag, errval);
  if (dialogue::failed(errval)) return dialogue::passOn(own);
  // ncol comes from the lengths RDVARS has just read and checked; it sizes the pointer block
  // before that block is read.
  dialogue::INTTOT(capvars, nvars, lengths, ncol, errval);
  if (dialogue::failed(errval)) return dialogue::passOn(own);
  // Last position the pointers read from the file will take, in 64 bits against overflow. With
  // startptr 5 and 10 variables it is 14, so a capacity of 12 stops with 14 as the size needed.
  const std::int64_t lastptr = static_cast<std::int64_t>(startptr) + ncol - 1;
  if (lastptr > capcol) {
    dialogue::reportCapacityStop(capcolname, lastptr);
    plat::outFree(" The model has ", ncol, " variables.");
    // Explains to the user why the size needed is larger than the number of variables.
    if (startptr > 1) {
      plat::outFree(" The column pointers are read into the");
      plat::outFree("  array beginning at position ", startptr);
    }
    plat::outFree("  ");
    errval.assign("E--TYPE: 3");
    return dialogue::ownError(own, errval);
  }

  // number of equations
  POSFIL(unit, "NROW", tag, errval);
  if (dialogue::failed(errval)) return dialogue::passOn(own);
  RecordReader rec(unit);
  rec.text(tag).integer(neq);
  const int32 st = rec.finish();
  if (st != 0) {
    reportReadFailure(unit, st, errval);
    return dialogue::ownError(own, errval);
  }
  dialogue::TSTEQC(tag, TAG, "E 2 115", errval);
  if (dialogue::failed(errval)) return dialogue::ownError(own, errval);
  if (neq > capeq) {
    dialogue::reportCapacityStop(capeqname, neq);
    plat::outFree(" The model has ", neq, " equations.");
    plat::outFree("  ");
    errval.assign("E--TYPE: 3");
    return dialogue::ownError(own, errval);
  }
  plat::outFree(" The model has ", ncol, " variables and ");
  plat::outFree(neq, " equations.");

  // nonzeros, their rows and the column pointers
  int32 nrows = 0;
  int32 nptrs = 0;
  POSFIL(unit, "NONZ", tag, errval);
  if (dialogue::failed(errval)) return dialogue::passOn(own);
  R1R1BD(unit, capa, capaname, a, startnz, nnz, TAG, tag, errval);
  if (dialogue::failed(errval)) return dialogue::passOn(own);
  POSFIL(unit, "RPOS", tag, errval);
  if (dialogue::failed(errval)) return dialogue::passOn(own);
  // Rows go to the same positions as the values, from startnz on, so that a(i) and irn(i) describe
  // one nonzero; the equal counts checked next keep them paired.
  R1I1BD(unit, capirn, capirnname, irn, startnz, nrows, TAG, tag, errval);
  if (dialogue::failed(errval)) return dialogue::passOn(own);
  dialogue::TSTEQI(nnz, nrows, "E 2 120", errval);
  if (dialogue::failed(errval)) return dialogue::ownError(own, errval);
  POSFIL(unit, "CPTR", tag, errval);
  if (dialogue::failed(errval)) return dialogue::passOn(own);
  R1I1BD(unit, capcol, capcolname, colptr, startptr, nptrs, TAG, tag, errval);
  if (dialogue::failed(errval)) return dialogue::passOn(own);
  // The file holds one pointer per column and no end pointer.
  dialogue::TSTEQI(ncol, nptrs, "E 4 130", errval);
  if (dialogue::failed(errval)) return dialogue::ownError(own, errval);
  const int32 endptr = startptr + ncol;
  // Column j covers colptr(j) to colptr(j+1) - 1, so the last column needs this extra entry to end
  // at nonzero nnz. With 5 nonzeros and pointers 1, 3, 3, the entry is 6: column 1 has two
  // nonzeros, column 2 none and column 3 three.
  colptr(endptr) = nnz + 1;

  // every row number within the equations
  for (int32 i = startnz; i < startnz + nnz; ++i) {
    if (irn(i) < 1 || irn(i) > neq) {
      plat::outFree("  ");
      plat::outFree(" **STOP because a row is out ", "of range.");
      plat::outFree(" When I = ", i, " IRN(I) = ", irn(i));
      plat::outFree(" but number of equations is ", neq);
      plat::outFree("  ");
      errval.assign("E--TYPE: 2");
      return dialogue::ownError(own, errval);
    }
  }

  // every column pointer at least 1 and not beyond the next
  for (int32 i = startptr; i < endptr; ++i) {
    // Equal neighbours are allowed and mean an empty column. The last comparison is with the end
    // pointer, so no pointer can exceed nnz + 1. This has to come before the shift below, while
    // the pointers still count from the first nonzero; with startnz 11, the example's 1, 3, 3, 6
    // then become 11, 13, 13, 16.
    if (colptr(i) < 1 || colptr(i) > colptr(i + 1)) {
      plat::outFree("  ");
      plat::outFree(" **STOP because inconsistent column pointer (COLPTR) input.");
      plat::outFree(" When I = ", i, " COLPTR(I) = ", colptr(i));
      plat::outFree(" but COLPTR(I+1) = ", colptr(i + 1));
      plat::outFree("  ");
      errval.assign("E--TYPE: 2");
      return dialogue::ownError(own, errval);
    }
  }

  // pointers into a and irn as stored
  if (startnz > 1)
    for (int32 i = startptr; i <= endptr; ++i) colptr(i) += startnz - 1;
}

}  // namespace files
