// Old files for whole runs, written by the library's writers, and their
// scenario setups.
#include "runfiles.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <numeric>

#include "dialogue/errors.hpp"
#include "files/files.hpp"
#include "scenario.hpp"
#include "spmod2/spmod2.hpp"
#include "terminal.hpp"

namespace runfiles {

namespace {

using files::layout::TAG;
using Text70 = plat::Text<70>;

// All writers below share this one unit, so only one NewFile may be alive at a time, and the
// helpers that take no NewFile still need one open.
constexpr int32 UNIT = 40;
constexpr int32 COUNT_CAPACITY = files::layout::SET_COUNT_CAPACITY;
constexpr int32 LIST_CAPACITY = files::layout::SET_LIST_CAPACITY;
constexpr std::string_view DRUMO_IDENT = "<DRUMO    Version 3.51P  March 1988>";

// The creation block names DRUMO, as in every file DRUMO writes. The banner
// of IPRCR goes to a terminal of its own.
void keepDrumoIdent() {
  // The ident is shared by the whole process, so an ident that is already set is left as it is and
  // IPRCR runs for the first file only.
  if (plat::lastNonBlank(files::programIdent()) > 0) return;
  testsupport::FakeTerminal quiet;
  Text70 err;
  files::IPRCR(DRUMO_IDENT, err);
}

// ADD_FAILURE marks the test failed but does not stop it, so writing goes on after an error. The
// mark also makes ScratchRun keep its directory.
void check(const Text70& err, std::string_view what) {
  if (dialogue::failed(err.view())) ADD_FAILURE() << what << ": " << err.trimmed();
}

// A record file created on UNIT with its creation block; closed and kept
// when it goes.
class NewFile {
 public:
  // The ident has to be set before WRCRE, because the creation block carries it.
  explicit NewFile(const fs::path& path) : path_(path.string()) {
    keepDrumoIdent();
    bool opened = false;
    files::OPSEQ(UNIT, path_, "new", "unformatted", opened, err);
    if (!opened) ADD_FAILURE() << "cannot create " << path_;
    files::WRCRE(UNIT, "u", err);
    check(err, path_);
  }
  // The file is closed only here, so a caller may read it back only after the NewFile has left its
  // scope, as it has once one of the public writers returns.
  ~NewFile() {
    files::CLSEQ(UNIT, "keep", err);
    check(err, path_);
  }
  // A copy would close the shared unit a second time.
  NewFile(const NewFile&) = delete;
  NewFile& operator=(const NewFile&) = delete;

  Text70 err;

 private:
  std::string path_;
};

std::vector<plat::Text<15>> names(const eq4::Model& m) {
  std::vector<plat::Text<15>> n;
  for (const eq4::Variable& v : m.variables) n.emplace_back(v.name);
  return n;
}

std::vector<int32> lengths(const eq4::Model& m) {
  std::vector<int32> l;
  for (const eq4::Variable& v : m.variables) l.push_back(v.length);
  return l;
}

int32 total(const Set& s) { return std::accumulate(s.counts.begin(), s.counts.end(), 0); }

// A capacity, or more for an array that does not fit in it.
int32 room(int32 capacity, std::size_t size) {
  // Lets a fixture hold more than the layout's usual capacity: with a capacity of 10, 12 values
  // give 12, while 3 values still give 10.
  return std::max(capacity, static_cast<int32>(size));
}

// A set has one count per variable, and a list of component numbers for those variables that are
// only partly in it. Both arrays are padded with zeros to their capacities, while the sizes passed
// to WRPTR are the real ones.
void writeSet(NewFile& f, std::string_view label, const Set& s) {
  std::vector<int32> list = s.list;
  const int32 listcap = room(LIST_CAPACITY, s.list.size());
  list.resize(static_cast<std::size_t>(listcap), 0);
  std::vector<int32> counts = s.counts;
  const int32 countcap = room(COUNT_CAPACITY, s.counts.size());
  counts.resize(static_cast<std::size_t>(countcap), 0);
  files::WRPTR(UNIT, label, TAG, files::layout::NUMBER_BUDGET,
               static_cast<int32>(s.counts.size()), countcap, counts,
               static_cast<int32>(s.list.size()), listcap, list, f.err);
  check(f.err, label);
}

// Writes elements 1 to v.size() of an array padded to its capacity; the padding lies outside that
// range.
void writeReals(NewFile& f, const std::vector<float>& v, int32 capacity) {
  capacity = room(capacity, v.size());
  std::vector<float> a = v;
  a.resize(static_cast<std::size_t>(capacity), 0.0f);
  files::WR1R1B(UNIT, capacity, a, 1, static_cast<int32>(v.size()), files::layout::NUMBER_BUDGET,
                TAG, f.err);
  check(f.err, "reals");
}

// MODL, VARS, OREX, ORND: the blocks an ENVIRONMENT file and an LU file
// begin with after CREI (the SOLUTION file puts VDSC after MODL).
void writeModel(const eq4::Model& m) {
  // There is no error text to check here, unlike in the other block helpers.
  files::writeModelBlock(UNIT, m.name, m.version, m.identifier);
}
void writeVars(NewFile& f, const eq4::Model& m) {
  std::vector<plat::Text<15>> n = names(m);
  files::WRVARS(UNIT, room(files::layout::VARIABLE_CAPACITY, n.size()),
                static_cast<int32>(n.size()), plat::textArray(n), lengths(m),
                files::layout::NUMBER_BUDGET, files::layout::TEXT_BUDGET, TAG, f.err);
  check(f.err, "VARS");
}
void writeEnvironmentBlocks(NewFile& f, const eq4::Model& m, const Environment& env) {
  writeModel(m);
  writeVars(f, m);
  writeSet(f, files::layout::OREX, env.orex);
  writeSet(f, files::layout::ORND, env.ornd);
}

}  // namespace

// A variable that is wholly in the set has its length as count and needs no list entries, so the
// list stays empty. For bigModel, u and v give the counts 84, 30, 0. A name the model does not
// have is passed over without an error.
Set whole(const eq4::Model& m, const std::vector<std::string>& which) {
  Set s;
  for (const eq4::Variable& v : m.variables)
    s.counts.push_back(std::find(which.begin(), which.end(), v.name) != which.end() ? v.length : 0);
  return s;
}

// Needs one count in s for each variable of the model, in the model's order. Example from
// shocksModel, with lengths 4, 10, 3, 2, 1, 3: the counts 4, 1, 3, 2, 1, 0 and the list 7 give the
// counts 0, 9, 0, 0, 0, 3 and the list 1 to 6, 8 to 10.
Set complement(const eq4::Model& m, const Set& s) {
  Set c;
  std::size_t pos = 0;
  for (std::size_t i = 0; i < m.variables.size(); ++i) {
    const int32 len = m.variables[i].length;
    const int32 n = s.counts[i];
    c.counts.push_back(len - n);
    // A variable wholly in or wholly out has no entries in either list, so pos must not move for
    // it.
    if (n == 0 || n == len) continue;
    const std::vector<int32> mine(s.list.begin() + static_cast<std::ptrdiff_t>(pos),
                                  s.list.begin() + static_cast<std::ptrdiff_t>(pos) + n);
    // Component numbers start at 1, and this loop puts them in the new list in ascending order.
    for (int32 k = 1; k <= len; ++k)
      if (std::find(mine.begin(), mine.end(), k) == mine.end()) c.list.push_back(k);
    pos += static_cast<std::size_t>(n);
  }
  return c;
}

// As ornd is built from orex, each component of the model is in exactly one of the two sets.
Environment exogenous(const eq4::Model& m, const std::vector<std::string>& which) {
  Environment env;
  env.orex = whole(m, which);
  env.ornd = complement(m, env.orex);
  return env;
}

void writeEnvironmentFile(const fs::path& path, const eq4::Model& m, const Environment& env) {
  NewFile f(path);
  writeEnvironmentBlocks(f, m, env);
}

// Without uval the file ends after the ORND block and u is not used; a test can then append its
// own UVAL records to those bytes.
void writeLuFile(const fs::path& path, const eq4::Model& m, const Environment& env, bool uval,
                 float u) {
  NewFile f(path);
  writeEnvironmentBlocks(f, m, env);
  if (uval) files::writeUvalBlock(UNIT, u);
}

void writeSolutionFile(const fs::path& path, const eq4::Model& m, const Solution& s) {
  NewFile f(path);
  writeModel(m);

  // the description
  std::vector<plat::Text<files::layout::DESCRIPTION_LINE_LENGTH>> lines;
  for (const std::string& l : s.description) lines.emplace_back(l);
  const int32 capacity = room(files::layout::DESCRIPTION_CAPACITY, lines.size());
  // The padding lines only fill the array up to the capacity; the count passed to WR1C1B is that
  // of the real description lines.
  lines.resize(static_cast<std::size_t>(capacity));
  files::writeHeaderRecord(UNIT, files::layout::VDSC);
  files::WR1C1B(UNIT, capacity, plat::textArray(lines), 1,
                static_cast<int32>(s.description.size()), files::layout::TEXT_BUDGET, TAG, f.err);
  check(f.err, "VDSC");

  // the environment, U, the shocks and the retained sets
  writeVars(f, m);
  writeSet(f, files::layout::OREX, s.env.orex);
  writeSet(f, files::layout::ORND, s.env.ornd);
  files::writeUvalBlock(UNIT, s.u);
  writeSet(f, files::layout::SHCK, s.shck);
  writeReals(f, s.shocks, files::layout::SHOCK_CAPACITY);
  // An empty flag is worked out from the set: "y" if it has at least one component. A flag given
  // in the Solution wins, so a fixture can write one that disagrees with its sets.
  const std::string cumulativeFlag =
      !s.cumulativeFlag.empty() ? s.cumulativeFlag : total(s.cmnd) > 0 ? "y" : "n";
  // Only inex decides the derived flag. A Solution with just innd filled needs the flag set to "y"
  // for its individual blocks to be written.
  const std::string individualFlag =
      !s.individualFlag.empty() ? s.individualFlag : total(s.inex) > 0 ? "y" : "n";
  // These two switches control both the set blocks here and the solution columns at the end, so
  // sets and columns are written or left out together.
  const bool cumulative = cumulativeFlag == "y";
  const bool individual = individualFlag == "y";
  files::writeCinaBlock(UNIT, cumulativeFlag, individualFlag);
  if (cumulative) writeSet(f, files::layout::CMND, s.cmnd);
  if (individual) {
    writeSet(f, files::layout::INEX, s.inex);
    writeSet(f, files::layout::INND, s.innd);
  }

  // the solver's statistics and block ends
  files::writeHeaderRecord(UNIT, files::layout::SLVS);
  files::writeSlvsRecord(UNIT, s.slvs);
  std::vector<int32> blkend = s.blkend;
  // The capacity is fixed here and not widened by room, so blkend must fit in BLKEND_CAPACITY.
  blkend.resize(files::layout::BLKEND_CAPACITY, 0);
  files::WR1I1B(UNIT, files::layout::BLKEND_CAPACITY, blkend, 1,
                static_cast<int32>(s.blkend.size()), files::layout::NUMBER_BUDGET, TAG, f.err);
  check(f.err, "SLVS");

  // the solution columns
  if (individual) {
    files::writeHeaderRecord(UNIT, files::layout::INDS);
    // The count is the length of the first column, so the columns should all be equally long;
    // smallSolution gives 2. An indsCount of 0 or more replaces it, for a file whose count differs
    // from its columns.
    const int32 tendret = s.individual.empty() ? 0 : static_cast<int32>(s.individual[0].values.size());
    files::writeCountRecord(UNIT, s.indsCount >= 0 ? s.indsCount : tendret);
    int32 variable = 0;
    for (const Column& c : s.individual) {
      // A key record with component 0 opens each variable's group of columns, so columns of one
      // variable must stand next to each other. The single column of smallSolution gets the keys
      // 4, 0 and then 4, 1.
      if (c.variable != variable) files::writeKeyRecord(UNIT, c.variable, 0);
      variable = c.variable;
      files::writeKeyRecord(UNIT, c.variable, c.component);
      writeReals(f, c.values, files::layout::SOLUTION_CAPACITY);
    }
  }
  if (cumulative) {
    files::writeHeaderRecord(UNIT, files::layout::CUMS);
    files::writeCountRecord(
        UNIT, s.cumsCount >= 0 ? s.cumsCount : static_cast<int32>(s.cumulative.size()));
    // The cumulative column belongs to no single variable, so both its keys are 0.
    files::writeKeyRecord(UNIT, 0, 0);
    writeReals(f, s.cumulative, files::layout::SOLUTION_CAPACITY);
  }
}

const eq4::Model& shocksModel() {
  static const eq4::Model m = [] {
    eq4::Model s{"SHOCKS", 1, "Many exogenous variables for the shock sources", {}, 12, {}, false, "", ""};
    s.variables = {{"g", 4}, {"h", 10}, {"k", 3}, {"j", 2}, {"m", 1}, {"z", 3}};
    int32 row = 0;
    for (int32 col = 1; col <= 23; ++col) {
      // Columns run through the variables in order, so h has columns 5 to 14 and z has 21 to 23.
      // Column 11 is component 7 of h, which is exogenous. That leaves 9 + 3 = 12 endogenous
      // columns, each with a 1 in a row of its own, matching the 12 given above. The sets in the
      // shocks-model fixture must agree with this split.
      const bool endogenous = (col >= 5 && col <= 14 && col != 11) || col >= 21;
      s.columns.push_back(endogenous ? std::vector<eq4::Entry>{{++row, 1.0f}}
                                     : std::vector<eq4::Entry>{{1, -1.0f}});
    }
    return s;
  }();
  return m;
}

const eq4::Model& bigModel() {
  static const eq4::Model m = [] {
    eq4::Model b{"BIG", 1, "More exogenous components than can be shocked", {}, 1, {}, false, "", ""};
    b.variables = {{"u", 84}, {"v", 30}, {"w", 1}};
    // The 84 + 30 = 114 components of u and v share the single row with w, whose column comes
    // last.
    for (int32 col = 1; col <= 114; ++col) b.columns.push_back({{1, -1.0f}});
    b.columns.push_back({{1, 1.0f}});
    return b;
  }();
  return m;
}

const Solution& smallSolution() {
  static const Solution s = [] {
    const eq4::Model& m = eq4::smallModel();
    Solution sol;
    sol.description = {"Two shocks to the shifters", "of the small model"};
    sol.env = exogenous(m, {"f"});
    sol.u = 0.25f;
    // Components 1 and 3 of the fourth variable are shocked, hence the two values in shocks, in
    // the same order.
    sol.shck = {{0, 0, 0, 2}, {1, 3}};
    sol.shocks = {1.0f, 0.5f};
    // 3 + 1 = 4 components, one for each value in cumulative.
    sol.cmnd = {{3, 0, 1, 0}, {}};
    sol.inex = {{0, 0, 0, 1}, {1}};
    // Two retained rows, so each individual column holds two values.
    sol.innd = {{0, 2, 0, 0}, {}};
    sol.slvs.IFLAG = spmod2::status::OK;
    sol.slvs.STRUCTRANK = 6;
    sol.slvs.ABORTFLAG = true;
    sol.slvs.NUMBLOCKS = 2;
    sol.slvs.MAXBLOCK = 5;
    sol.slvs.DIAGSTART = 3;
    sol.slvs.DIAGEND = 20;
    sol.slvs.LIRN = 4000;
    sol.slvs.LICN = 7500;
    sol.slvs.NZ = 16;
    sol.slvs.U = 0.25f;
    sol.slvs.W1 = 2.0f;
    sol.slvs.MINLIRN = 16;
    sol.slvs.MINLICN = 20;
    sol.slvs.TRACKBIG = true;
    sol.slvs.ORIGMAX = 1.0f;
    sol.slvs.FACTMAX = 1.25f;
    // Ends at 5 and 6 mean blocks of 5 and 1, in keeping with NUMBLOCKS 2, MAXBLOCK 5 and
    // STRUCTRANK 6.
    sol.blkend = {5, 6};
    sol.individual = {{4, 1, {0.5f, -0.25f}}};
    sol.cumulative = {1.5f, 0.75f, 0.25f, 1.125f};
    return sol;
  }();
  return s;
}

// Builders are stored under their names, so calling this again for each run just replaces them.
// They keep a reference to the small model and use it after this function has returned, so that
// model must outlive them.
void registerRunFixtures() {
  eq4::registerModelFixtures();
  auto& b = testsupport::fixtureBuilders();
  const eq4::Model& small = eq4::smallModel();
  b["small-environment"] = [&small](const fs::path& dir) {
    writeEnvironmentFile(dir / "small.EN4", small, exogenous(small, {"f"}));
  };
  b["small-lu"] = [&small](const fs::path& dir) {
    writeLuFile(dir / "small.LU4", small, exogenous(small, {"f"}), true, 0.25f);
  };
  b["small-lu-without-uval"] = [&small](const fs::path& dir) {
    writeLuFile(dir / "nouval.LU4", small, exogenous(small, {"f"}), false, 0.0f);
  };
  b["small-version2-lu"] = [&small](const fs::path& dir) {
    eq4::Model v2 = small;
    v2.version = 2;
    // Only the version in the model block differs from small-lu; the sets depend on the variables
    // alone, so they can come from small.
    writeLuFile(dir / "version2.LU4", v2, exogenous(small, {"f"}), true, 0.25f);
  };
  b["small-version2-environment"] = [&small](const fs::path& dir) {
    eq4::Model v2 = small;
    v2.version = 2;
    writeEnvironmentFile(dir / "version2.EN4", v2, exogenous(small, {"f"}));
  };
  b["small-solution"] = [&small](const fs::path& dir) {
    writeSolutionFile(dir / "small.SL4", small, smallSolution());
  };
  b["tiny-environment"] = [](const fs::path& dir) {
    const eq4::Model& tiny = eq4::tinyModel();
    Environment env;
    // The first variable is only partly exogenous: count 2, with components 2 and 3 in the list.
    // The complement gets the rest.
    env.orex = {{2, 0}, {2, 3}};
    env.ornd = complement(tiny, env.orex);
    writeEnvironmentFile(dir / "tiny.EN4", tiny, env);
  };
  b["shocks-model"] = [](const fs::path& dir) {
    const eq4::Model& m = shocksModel();
    eq4::writeEq4(dir / "shocks.EQ4", m);
    Environment env;
    env.orex = {{4, 1, 3, 2, 1, 0}, {7}};
    env.ornd = complement(m, env.orex);
    writeEnvironmentFile(dir / "shocks.EN4", m, env);
  };
  b["broken-model"] = [&small](const fs::path& dir) {
    std::vector<eq4::Block> blocks = eq4::eq4Blocks(small);
    // Drops just the NROW block; the others stay in their order.
    std::erase_if(blocks, [](const eq4::Block& k) { return k.label == "NROW"; });
    eq4::writeBytes(dir / "broken.EQ4", eq4::fileBytes(blocks));
  };
  b["long-name-model"] = [&small](const fs::path& dir) {
    eq4::writeEq4(dir / (LONG_NAME + ".EQ4"), small);
  };
  b["big-model"] = [](const fs::path& dir) {
    const eq4::Model& m = bigModel();
    eq4::writeEq4(dir / "big.EQ4", m);
    writeEnvironmentFile(dir / "big.EN4", m, exogenous(m, {"u", "v"}));
  };
}

fs::path preparedDir(const std::vector<std::string>& setups) {
  const fs::path dir = testsupport::makeScratchDir();
  registerRunFixtures();
  // The setups run in the order given, and an unknown name throws std::out_of_range from at().
  for (const std::string& name : setups) testsupport::fixtureBuilders().at(name)(dir);
  return dir;
}

// Each answer ends with a newline and nothing follows the last, so a program that asks for more
// meets the end of its input.
std::string typedLines(const std::vector<std::string>& input) {
  std::string typed;
  for (const std::string& line : input) (typed += line) += '\n';
  return typed;
}

ScratchRun::ScratchRun(const std::string& exe, const std::vector<std::string>& setups,
                       const std::vector<std::string>& input, const Given& given)
    : dir(preparedDir(setups)) {
  // Given files are written after the setups and before the program starts, so they can stand in
  // for a fixture's file of the same name.
  for (const auto& [name, content] : given) eq4::writeBytes(dir / name, content);
  result = testsupport::runProgram(exe, dir, typedLines(input));
}

ScratchRun::~ScratchRun() {
  // HasFailure covers the whole current test, so a failure before this run, or after it but before
  // this destructor, also keeps the directory for inspection.
  if (!::testing::Test::HasFailure()) fs::remove_all(dir);
}

// Read in binary so that line ends and record bytes compare exactly. A file that cannot be opened
// gives an empty string, the same as an empty file; a test that must tell them apart has to check
// that it exists.
std::string ScratchRun::bytes(std::string_view name) const {
  std::ifstream in(dir / name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace runfiles
