// Reading a SOLUTION file block by block, and composing the bytes it must
// hold.
#include "solution_file.hpp"

#include <fstream>
#include <sstream>

#include "reader.hpp"

namespace stagetest {

namespace fs = std::filesystem;

namespace {
constexpr int32 UNIT = 41;
}  // namespace

// Reads the blocks strictly in file order: each step consumes the next records of the unit, so the
// order of the statements is itself the expected layout. The failures are non-fatal, since a
// function that returns a value cannot use ASSERT; a file that does not open gives a default
// SolutionFile.
SolutionFile readSolution(const fs::path& path) {
  SolutionFile f;
  plat::Text<70> err;
  bool opened = false;
  files::OPSEQ(UNIT, path.string(), "old", "unformatted", opened, err);
  EXPECT_TRUE(opened) << path;
  if (!opened) return f;
  FileReader r(UNIT);
  // Reads a header and the set after it. A set goes into the map only when its block is read, so
  // CMND, INEX and INND have no entry when their flag is not "y".
  const auto set = [&](std::string_view label) {
    r.header(label, f.labels);
    f.sets[std::string(label)] = r.set();
  };

  // the descriptive blocks
  r.header("CREI", f.labels);
  r.exact("CREI", [](files::RecordReader& rec) { rec.skip(140); });
  r.header("MODL", f.labels);
  plat::Text<8> name;
  plat::Text<60> ident;
  r.exact("MODL", [&](files::RecordReader& rec) { rec.text(name).integer(f.version).text(ident); });
  f.modelName = name.trimmed();
  f.identifier = ident.trimmed();
  r.header("VDSC", f.labels);
  f.description = r.texts<79>(files::layout::DESCRIPTION_CAPACITY);
  r.header("VARS", f.labels);
  f.names = r.texts<15>(files::layout::VARIABLE_CAPACITY);
  f.lengths = r.ints(files::layout::VARIABLE_CAPACITY);
  set("OREX");
  set("ORND");
  r.header("UVAL", f.labels);
  r.exact("UVAL", [&](files::RecordReader& rec) { rec.real(f.U); });
  set("SHCK");
  // The shock values follow the SHCK set without a header of their own, so they add nothing to
  // labels.
  f.shocks = r.reals(files::layout::SHOCK_CAPACITY);
  r.header("CINA", f.labels);
  plat::Text<1> cum, ind;
  r.exact("CINA", [&](files::RecordReader& rec) { rec.text(cum).text(ind); });
  // The two flags decide which blocks are expected from here on: "y" for cumulative calls for CMND
  // and CUMS, "y" for individual for INEX, INND and INDS.
  f.cumulativeFlag = cum.view();
  f.individualFlag = ind.view();
  if (f.cumulativeFlag == "y") set("CMND");
  if (f.individualFlag == "y") {
    set("INEX");
    set("INND");
  }
  r.header("SLVS", f.labels);
  f.slvs = r.slvs();
  f.blkend = r.ints(files::layout::BLKEND_CAPACITY);

  // the solution columns: for each variable of INEX its record, then its columns
  const auto key = [&](int32& var, int32& comp) {
    r.exact("key", [&](files::RecordReader& rec) { rec.integer(var).integer(comp); });
  };
  if (f.individualFlag == "y") {
    r.header("INDS", f.labels);
    r.exact("count", [&](files::RecordReader& rec) { rec.integer(f.individualCount); });
    const StoredSet& inex = f.sets["INEX"];
    // Every variable with retained components has one record of its own and one per component:
    // counts of 3, 0 and 1 give (1 + 3) + (1 + 1) = 6 records.
    int32 records = 0;
    for (int32 n : inex.counts)
      if (n > 0) records += 1 + n;
    // Testing ok() ends the loop at the first refused record instead of going on for the full
    // count.
    for (int32 k = 0; k < records && r.ok(); ++k) {
      SolutionColumn c;
      key(c.var, c.comp);
      // Component 0 marks the record of a variable. No values follow it, so it must be passed over
      // before the next array is read.
      if (c.comp == 0) {
        f.variableRecords.push_back(c.var);
        continue;
      }
      c.values = r.reals(files::layout::SOLUTION_CAPACITY);
      f.individual.push_back(c);
    }
  }
  if (f.cumulativeFlag == "y") {
    r.header("CUMS", f.labels);
    r.exact("count", [&](files::RecordReader& rec) { rec.integer(f.cumulativeCount); });
    key(f.cumulative.var, f.cumulative.comp);
    f.cumulative.values = r.reals(files::layout::SOLUTION_CAPACITY);
  }
  EXPECT_TRUE(r.atEnd()) << "records after the last block";
  // Every call uses the same unit number, so it is released here for the next read.
  plat::closeUnit(UNIT, false);
  return f;
}

// Follows the block order of readSolution. Because the SLVS record, block ends and solution values
// are copied from the file read, equal bytes prove the layout, sets and shocks but not those
// numbers.
std::string solutionBytes(const Plan& plan, const SolutionFile& read) {
  const eq4::Model& m = plan.model;
  // The exogenous set alone decides whether there are individual columns. With no endogenous rows
  // retained the INEX, INND and INDS blocks are still composed.
  const bool individual = !members(m, plan.indExogenous).empty();
  const bool cumulative = !members(m, plan.cumEndogenous).empty();
  Composer out;
  out.creationAndModel(m);
  out.record("VDSC");
  out.records(eq4::headedTexts(plan.description, 79));
  out.variables(m);
  out.set("OREX", storedSet(m, plan.exogenous));
  out.set("ORND", storedSet(m, complement(m, plan.exogenous)));
  out.uval(plan.U);
  out.set("SHCK", storedSet(m, plan.shocked));
  out.records(eq4::headedReals(plan.shocks));
  out.record("CINA");
  out.record(eq4::Record().text(TAG).text(cumulative ? "y" : "n").text(individual ? "y" : "n").data);
  if (cumulative) out.set("CMND", storedSet(m, plan.cumEndogenous));
  if (individual) {
    out.set("INEX", storedSet(m, plan.indExogenous));
    out.set("INND", storedSet(m, plan.indEndogenous));
  }
  out.record("SLVS");
  out.slvs(read.slvs);
  out.records(eq4::headedInts(read.blkend));

  if (individual) {
    out.record("INDS");
    // This count is the number of rows in each column, not the number of columns.
    out.record(eq4::Record().text(TAG).integer(static_cast<int32>(members(m, plan.indEndogenous).size())).data);
    std::size_t k = 0;
    int32 lastVar = 0;
    for (Component c : members(m, plan.indExogenous)) {
      // Writes the variable's record when the variable changes, which needs the components grouped
      // by variable. Components (1,1), (1,2), (3,1) give the keys (1,0), (1,1), (1,2), (3,0),
      // (3,1).
      if (c.first != lastVar) out.record(eq4::Record().text(TAG).integer(c.first).integer(0).data);
      lastVar = c.first;
      out.record(eq4::Record().text(TAG).integer(c.first).integer(c.second).data);
      // Columns are matched by position. An empty one stands in when the file held too few, which
      // keeps the index in range.
      out.records(eq4::headedReals(k < read.individual.size() ? read.individual[k].values
                                                              : std::vector<float>{}));
      ++k;
    }
  }
  if (cumulative) {
    out.record("CUMS");
    out.record(eq4::Record().text(TAG).integer(static_cast<int32>(members(m, plan.cumEndogenous).size())).data);
    out.record(eq4::Record().text(TAG).integer(0).integer(0).data);
    out.records(eq4::headedReals(read.cumulative.values));
  }
  return out.bytes();
}

void expectSameSolutions(const SolutionFile& again, const SolutionFile& first, int32 lirn,
                         int32 licn) {
  // Fatal, because the loop below indexes both lists by the same k.
  ASSERT_EQ(again.individual.size(), first.individual.size());
  for (std::size_t k = 0; k < first.individual.size(); ++k)
    EXPECT_EQ(again.individual[k].values, first.individual[k].values) << "column " << k + 1;
  EXPECT_EQ(again.cumulative.values, first.cumulative.values);
  EXPECT_EQ(again.blkend, first.blkend);
  EXPECT_EQ(again.slvs.LIRN, lirn);
  EXPECT_EQ(again.slvs.LICN, licn);
  files::SlvsRecord expected = first.slvs;
  expected.LIRN = lirn;
  expected.LICN = licn;
  // Composing both records compares all the items the Composer writes at once, after the two sizes
  // have been replaced in the expected copy.
  Composer a, b;
  a.slvs(again.slvs);
  b.slvs(expected);
  EXPECT_EQ(a.bytes(), b.bytes()) << "the other items of the SLVS record as the first run wrote them";
}

// Binary mode keeps line ends unchanged. A file that cannot be opened gives an empty string, not
// an error.
std::string fileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace stagetest
