// Reading and composing LU files.
#include "lu_file.hpp"

#include "reader.hpp"

namespace stagetest {

namespace {
// FileReader and closeUnit must be given the same unit that OPSEQ opened, and readLU closes it
// before returning, so repeated calls can reuse the number.
constexpr int32 UNIT = 42;
}  // namespace

// The reads are strictly sequential, so even blocks whose contents are not kept must be read to
// reach the next one. Failed expectations don't stop the function: a file that can't be opened
// gives a default LUFile, and a malformed one may give a partly filled result.
LUFile readLU(const std::filesystem::path& path) {
  LUFile lu;
  plat::Text<70> err;
  bool opened = false;
  files::OPSEQ(UNIT, path.string(), "old", "unformatted", opened, err);
  EXPECT_TRUE(opened) << path;
  if (!opened) return lu;
  FileReader r(UNIT);

  // the environment, as stage 1 wrote it
  r.header("CREI", lu.labels);
  r.exact("CREI", [](files::RecordReader& rec) { rec.skip(140); });
  r.header("MODL", lu.labels);
  // 72 is the name of 8, the version integer of 4 and the identifier of 60 characters.
  r.exact("MODL", [](files::RecordReader& rec) { rec.skip(72); });
  r.header("VARS", lu.labels);
  r.texts<15>(files::layout::VARIABLE_CAPACITY);
  r.ints(files::layout::VARIABLE_CAPACITY);
  r.header("OREX", lu.labels);
  r.set();
  r.header("ORND", lu.labels);
  r.set();

  // the factorisation
  r.header("UVAL", lu.labels);
  r.exact("UVAL", [&](files::RecordReader& rec) { rec.real(lu.U); });
  r.header("SLVS", lu.labels);
  lu.slvs = r.slvs();
  // The block ends have no label of their own; they follow the SLVS record directly.
  lu.blkend = r.ints(files::layout::BLKEND_CAPACITY);
  r.header("LUFC", lu.labels);
  r.exact("DIAGSTART", [&](files::RecordReader& rec) { rec.integer(lu.diagstart); });
  lu.A = r.reals(files::layout::FACTOR_CAPACITY);
  lu.COLNUM = r.ints(files::layout::FACTOR_CAPACITY);
  lu.KEEPLU = r.ints(files::layout::KEEPLU_CAPACITY);
  lu.W = r.reals(files::layout::W_CAPACITY);
  EXPECT_TRUE(r.atEnd()) << "records after LUFC";
  plat::closeUnit(UNIT, false);
  return lu;
}

// Writes the blocks in the order readLU reads them, so a change to one needs the same change in
// the other. Labels are written out here and lu.labels is ignored; altering the other fields of lu
// changes the file after ORND.
std::string luBytes(const Plan& plan, const LUFile& lu) {
  Composer out;
  out.creationAndModel(plan.model);
  out.variables(plan.model);
  out.set("OREX", storedSet(plan.model, plan.exogenous));
  out.set("ORND", storedSet(plan.model, complement(plan.model, plan.exogenous)));
  out.uval(lu.U);
  out.record("SLVS");
  out.slvs(lu.slvs);
  out.records(eq4::headedInts(lu.blkend));
  out.record("LUFC");
  out.record(eq4::Record().text(files::layout::TAG).integer(lu.diagstart).data);
  out.records(eq4::headedReals(lu.A));
  out.records(eq4::headedInts(lu.COLNUM));
  out.records(eq4::headedInts(lu.KEEPLU));
  out.records(eq4::headedReals(lu.W));
  return out.bytes();
}

}  // namespace stagetest
