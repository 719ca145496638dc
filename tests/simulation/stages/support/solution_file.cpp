// Reading a SOLUTION file block by block, and composing the bytes it must
// hold.
#include "solution_file.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "dialogue/errors.hpp"
#include "files/files.hpp"

namespace stagetest {

namespace fs = std::filesystem;
using files::layout::TAG;

namespace {

constexpr int32 UNIT = 41;

// Sequential reads of one open record file with the library's readers.
class Reader {
 public:
  explicit Reader(int32 unit) : unit_(unit) {}

  bool ok() const { return !dialogue::failed(err_); }

  // The next record is the header record of label.
  void header(std::string_view label, std::vector<std::string>& labels) {
    plat::Text<4> got;
    files::RecordReader rec(unit_);
    rec.text(got);
    EXPECT_EQ(rec.finish(), 0) << "header " << label;
    labels.push_back(got.trimmed());
    EXPECT_EQ(got.view(), label) << "block out of order";
  }

  // A record of exactly the items read: fill reads them, then nothing may follow.
  template <class Fill>
  void exact(std::string_view what, Fill fill) {
    plat::Text<4> tag;
    files::RecordReader rec(unit_);
    rec.text(tag);
    fill(rec);
    EXPECT_TRUE(rec.good()) << what << " too short";
    rec.skip(1);
    EXPECT_EQ(rec.finish(), files::STATUS_SHORT_RECORD) << what << " too long";
    EXPECT_EQ(tag.view(), TAG) << what;
  }

  std::vector<int32> ints(int32 cap) {
    std::vector<int32> v(static_cast<std::size_t>(cap));
    int32 n = 0;
    files::R1I1BD(unit_, cap, "CAP", v, 1, n, TAG, buf_, err_);
    EXPECT_TRUE(ok()) << err_.trimmed();
    v.resize(static_cast<std::size_t>(ok() ? n : 0));
    return v;
  }

  std::vector<float> reals(int32 cap) {
    std::vector<float> v(static_cast<std::size_t>(cap));
    int32 n = 0;
    files::R1R1BD(unit_, cap, "CAP", v, 1, n, TAG, buf_, err_);
    EXPECT_TRUE(ok()) << err_.trimmed();
    v.resize(static_cast<std::size_t>(ok() ? n : 0));
    return v;
  }

  template <int32 L>
  std::vector<std::string> texts(int32 cap) {
    std::vector<plat::Text<L>> v(static_cast<std::size_t>(cap));
    int32 n = 0;
    files::R1C1BD(unit_, cap, "CAP", plat::textArray(v), 1, n, TAG, buf_, err_);
    EXPECT_TRUE(ok()) << err_.trimmed();
    std::vector<std::string> out;
    for (int32 i = 0; ok() && i < n; ++i) out.push_back(v[static_cast<std::size_t>(i)].trimmed());
    return out;
  }

  StoredSet set() {
    StoredSet s;
    s.counts = ints(files::layout::SET_COUNT_CAPACITY);
    s.list = ints(files::layout::SET_LIST_CAPACITY);
    return s;
  }

  files::SlvsRecord slvs() {
    files::SlvsRecord r;
    EXPECT_EQ(files::readSlvsRecord(unit_, buf_, r), 0);
    return r;
  }

  bool atEnd() { return files::RecordReader(unit_).finish() == files::END_OF_FILE; }

 private:
  int32 unit_;
  plat::Text<4> buf_;
  plat::Text<70> err_;
};

}  // namespace

SolutionFile readSolution(const fs::path& path) {
  SolutionFile f;
  plat::Text<70> err;
  bool opened = false;
  files::OPSEQ(UNIT, path.string(), "old", "unformatted", opened, err);
  EXPECT_TRUE(opened) << path;
  if (!opened) return f;
  Reader r(UNIT);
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
  f.shocks = r.reals(files::layout::SHOCK_CAPACITY);
  r.header("CINA", f.labels);
  plat::Text<1> cum, ind;
  r.exact("CINA", [&](files::RecordReader& rec) { rec.text(cum).text(ind); });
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
  const auto column = [&](SolutionColumn& c) {
    r.exact("key", [&](files::RecordReader& rec) { rec.integer(c.var).integer(c.comp); });
    c.values = r.reals(files::layout::SOLUTION_CAPACITY);
  };
  if (f.individualFlag == "y") {
    r.header("INDS", f.labels);
    r.exact("count", [&](files::RecordReader& rec) { rec.integer(f.individualCount); });
    const StoredSet& inex = f.sets["INEX"];
    int32 records = 0;
    for (int32 n : inex.counts)
      if (n > 0) records += 1 + n;
    for (int32 k = 0; k < records && r.ok(); ++k) {
      SolutionColumn c;
      column(c);
      if (c.comp == 0) {
        EXPECT_TRUE(c.values.empty());
        f.variableRecords.push_back(c.var);
      } else {
        f.individual.push_back(c);
      }
    }
  }
  if (f.cumulativeFlag == "y") {
    r.header("CUMS", f.labels);
    r.exact("count", [&](files::RecordReader& rec) { rec.integer(f.cumulativeCount); });
    column(f.cumulative);
  }
  EXPECT_TRUE(r.atEnd()) << "records after the last block";
  plat::closeUnit(UNIT, false);
  return f;
}

StoredSet storedSet(const eq4::Model& m, const std::vector<Component>& comps) {
  StoredSet s;
  for (int32 i = 1; i <= static_cast<int32>(m.variables.size()); ++i) {
    std::vector<int32> mine;
    for (Component c : comps)
      if (c.first == i) mine.push_back(c.second);
    std::sort(mine.begin(), mine.end());
    s.counts.push_back(static_cast<int32>(mine.size()));
    if (!mine.empty() && static_cast<int32>(mine.size()) < m.variables[i - 1].length)
      s.list.insert(s.list.end(), mine.begin(), mine.end());
  }
  return s;
}

StoredSet storedSet(const eq4::Model& m, std::string_view spec) {
  return storedSet(m, members(m, spec));
}

namespace {

// Records of a block in the order written.
struct Composer {
  std::string bytes = std::string(1, static_cast<char>(0xFC));
  void record(const std::string& data) { bytes += eq4::escapedRecord(data); }
  void records(const std::vector<std::string>& data) {
    for (const std::string& d : data) record(d);
  }
  void set(std::string_view label, const StoredSet& s) {
    record(std::string(label));
    records(eq4::headedInts(s.counts));
    records(eq4::headedInts(s.list));
  }
};

std::string slvsData(const files::SlvsRecord& s) {
  return eq4::Record()
      .text(TAG)
      .integer(s.IFLAG)
      .integer(s.STRUCTRANK)
      .integer(s.ABORTFLAG ? 1 : 0)
      .integer(s.NUMBLOCKS)
      .integer(s.MAXBLOCK)
      .integer(s.DIAGSTART)
      .integer(s.DIAGEND)
      .integer(s.LIRN)
      .integer(s.LICN)
      .integer(s.IRNCP)
      .integer(s.ICNCP)
      .integer(s.NZ)
      .real(s.U)
      .real(s.W1)
      .integer(s.MINLIRN)
      .integer(s.MINLICN)
      .integer(s.TRACKBIG ? 1 : 0)
      .real(s.ORIGMAX)
      .real(s.FACTMAX)
      .data;
}

}  // namespace

std::string solutionBytes(const Plan& plan, const SolutionFile& read) {
  const eq4::Model& m = plan.model;
  const bool individual = !members(m, plan.indExogenous).empty();
  const bool cumulative = !members(m, plan.cumEndogenous).empty();
  Composer out;
  out.record("CREI");
  out.record(eq4::Record()
                 .text(TAG)
                 .text("<DRUMO    Version 3.51P  March 1988>", 70)
                 .text("<QUARBEL  Release 4.1.01(L3.0)   June 1987>", 70)
                 .data);
  out.record("MODL");
  out.record(eq4::Record().text(TAG).text(m.name, 8).integer(m.version).text(m.identifier, 60).data);
  out.record("VDSC");
  out.records(eq4::headedTexts(plan.description, 79));
  std::vector<std::string> names;
  std::vector<int32> lengths;
  for (const eq4::Variable& v : m.variables) {
    names.push_back(v.name);
    lengths.push_back(v.length);
  }
  out.record("VARS");
  out.records(eq4::headedTexts(names, 15));
  out.records(eq4::headedInts(lengths));
  out.set("OREX", storedSet(m, plan.exogenous));
  out.set("ORND", storedSet(m, complement(m, plan.exogenous)));
  out.record("UVAL");
  out.record(eq4::Record().text(TAG).real(plan.U).data);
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
  out.record(slvsData(read.slvs));
  out.records(eq4::headedInts(read.blkend));

  if (individual) {
    out.record("INDS");
    out.record(eq4::Record().text(TAG).integer(static_cast<int32>(members(m, plan.indEndogenous).size())).data);
    std::size_t k = 0;
    int32 lastVar = 0;
    for (Component c : members(m, plan.indExogenous)) {
      if (c.first != lastVar) out.record(eq4::Record().text(TAG).integer(c.first).integer(0).data);
      lastVar = c.first;
      out.record(eq4::Record().text(TAG).integer(c.first).integer(c.second).data);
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
  return out.bytes;
}

std::string fileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace stagetest
