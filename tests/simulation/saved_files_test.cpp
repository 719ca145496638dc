// The files stage 1 leaves behind: the saved ENVIRONMENT file and the first
// five blocks of the LU file, byte by byte against an independent writer and
// read back through the library's readers; the input files left as they
// were.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "dialogue/errors.hpp"
#include "eq4_writer.hpp"
#include "files/files.hpp"
#include "runfiles.hpp"
#include "terminal.hpp"

namespace {

using eq4::int32;
using Ints = std::vector<int32>;

constexpr int32 UNIT = 31;
const std::string DRUMO_IDENT = "<DRUMO    Version 3.51P  March 1988>";
const std::string RELEASE = "<QUARBEL  Release 4.1.01(L3.0)   June 1987>";

// A new environment of the small model chosen component by component: x2,
// f1 and f3 exogenous; both files saved, the ENVIRONMENT file as env, the
// LU file as lu; then stage 1 to its end.
const std::vector<std::string> newEnvironmentSavedTwice = {
    "small", "out", "n", "s", "1", "2", "n", "n", "s", "2", "3 1",
    "b", "env", "lu", "0.5", "a", "y", "n", "n", "**end"};
const runfiles::Set exogenousSet = {{1, 0, 0, 2}, {2, 1, 3}};
const runfiles::Set endogenousSet = {{2, 2, 1, 1}, {1, 3, 2}};

// The five blocks CREI, MODL, VARS, OREX and ORND, built record by record.
std::string environmentBytes(const eq4::Model& m, const runfiles::Set& orex,
                             const runfiles::Set& ornd) {
  std::vector<eq4::Block> model = eq4::eq4Blocks(m);
  const auto set = [](std::string label, const runfiles::Set& s) {
    eq4::Block b{std::move(label), eq4::headedInts(s.counts)};
    for (std::string& r : eq4::headedInts(s.list)) b.records.push_back(r);
    return b;
  };
  return eq4::fileBytes(
      {{"CREI", {eq4::Record().text(eq4::TAG).text(DRUMO_IDENT, 70).text(RELEASE, 70).data}},
       eq4::block(model, "MODL"),
       eq4::block(model, "VARS"),
       set("OREX", orex),
       set("ORND", ornd)});
}

// Reads the environment of a saved file back with the library's readers.
class SavedFile : public ::testing::Test {
 protected:
  void TearDown() override { plat::closeAllUnits(); }

  void readBack(const std::filesystem::path& path) {
    testsupport::FakeTerminal quiet;
    bool opened = false;
    files::OPSEQ(UNIT, path.string(), "old", "unformatted", opened, err);
    ASSERT_TRUE(opened) << path;
    plat::Text<4> tag;
    files::RMODEL(UNIT, name, version, ident, tag, err);
    files::RDVARS(UNIT, 75, "MMTVECTNAME", 84, "MMAXLENVECT", nvar, plat::textArray(names),
                  lengths, "    ", tag, err);
    readSet("OREX", orex);
    readSet("ORND", ornd);
    files::CLSEQ(UNIT, "keep", err);
    EXPECT_FALSE(dialogue::failed(err.view())) << err.trimmed() << quiet.output();
  }

  struct ReadSet {
    Ints counts = Ints(75);
    Ints list = Ints(101);
    int32 nlist = 0;
    runfiles::Set used(int32 n) const {
      return {Ints(counts.begin(), counts.begin() + n), Ints(list.begin(), list.begin() + nlist)};
    }
  };
  void readSet(std::string_view label, ReadSet& s) {
    plat::Text<4> tag;
    files::RPTRD(UNIT, label, nvar, lengths, s.counts, s.nlist, 101, "MMAXLIST", s.list, "    ",
                 tag, err);
  }

  plat::Text<70> err;
  plat::Text<8> name;
  int32 version = 0;
  plat::Text<60> ident;
  int32 nvar = 0;
  std::vector<plat::Text<15>> names = std::vector<plat::Text<15>>(75);
  Ints lengths = Ints(75);
  ReadSet orex, ornd;
};

bool operator==(const runfiles::Set& a, const runfiles::Set& b) {
  return a.counts == b.counts && a.list == b.list;
}

TEST_F(SavedFile, EnvironmentFileHoldsItsFiveBlocks) {
  const runfiles::ScratchRun run(DRUMO_EXE, {"small-model"}, newEnvironmentSavedTwice);
  ASSERT_EQ(run.result.status, 0) << run.result.out;
  EXPECT_EQ(testsupport::hexBytes(run.bytes("env.EN4")),
            testsupport::hexBytes(environmentBytes(eq4::smallModel(), exogenousSet, endogenousSet)));

  readBack(run.dir / "env.EN4");
  EXPECT_EQ(name.trimmed(), "SMALL");
  EXPECT_EQ(version, 1);
  EXPECT_EQ(ident.trimmed(), eq4::smallModel().identifier);
  EXPECT_EQ(nvar, 4);
  EXPECT_EQ(names[3].trimmed(), "f");
  EXPECT_EQ(Ints(lengths.begin(), lengths.begin() + 4), (Ints{3, 2, 1, 3}));
  EXPECT_TRUE(orex.used(4) == exogenousSet);
  EXPECT_TRUE(ornd.used(4) == endogenousSet);
}

// The LU file, which stage 4 completes and closes, begins with the same
// five blocks.
TEST_F(SavedFile, LuFileBeginsWithTheEnvironmentsBlocks) {
  const runfiles::ScratchRun run(DRUMO_EXE, {"small-model"}, newEnvironmentSavedTwice);
  ASSERT_EQ(run.result.status, 0) << run.result.out;
  const std::string expected = environmentBytes(eq4::smallModel(), exogenousSet, endogenousSet);
  const std::string lu = run.bytes("lu.LU4");
  EXPECT_EQ(testsupport::hexBytes(lu.substr(0, expected.size())), testsupport::hexBytes(expected));

  readBack(run.dir / "lu.LU4");
  EXPECT_TRUE(orex.used(4) == exogenousSet);
  EXPECT_TRUE(ornd.used(4) == endogenousSet);
}

// An environment read from an old file is saved as it was read.
TEST_F(SavedFile, EnvironmentFromAnOldLuFileIsSavedUnchanged) {
  const runfiles::ScratchRun run(DRUMO_EXE, {"small-model", "small-lu"},
                                 {"small", "out", "l", "small", "e", "copy"});
  const runfiles::Environment env = runfiles::exogenous(eq4::smallModel(), {"f"});
  EXPECT_EQ(testsupport::hexBytes(run.bytes("copy.EN4")),
            testsupport::hexBytes(environmentBytes(eq4::smallModel(), env.orex, env.ornd)));
}

// The EQUATIONS file and the old file are read, never written.
TEST(InputFiles, StayAsTheyWere) {
  const std::filesystem::path dir = testsupport::makeScratchDir();
  runfiles::writeSolutionFile(dir / "before.SL4", eq4::smallModel(), runfiles::smallSolution());
  std::ifstream in(dir / "before.SL4", std::ios::binary);
  const std::string before{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::filesystem::remove_all(dir);

  const runfiles::ScratchRun run(DRUMO_EXE, {"small-model", "small-solution"},
                                 {"small", "out", "s", "small", "n", "0.5", "a", "y"});
  EXPECT_EQ(run.bytes("small.EQ4"), eq4::fileBytes(eq4::eq4Blocks(eq4::smallModel())));
  EXPECT_EQ(run.bytes("small.SL4"), before);
}

}  // namespace
