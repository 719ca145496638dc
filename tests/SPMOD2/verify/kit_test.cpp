// Checks of the verification toolkit itself against outside facts: the
// independent block structure against the catalogue of the real matrices,
// the generators against the blocks they were asked for, the dense
// reference against a system with a known solution.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "dense_lu.hpp"
#include "generate.hpp"
#include "mmkit.hpp"
#include "scenario.hpp"
#include "shared_matrices.hpp"
#include "structure.hpp"

namespace {

using verify::int32;

// An ASSERT that fails in the loop ends the whole test, not just the current matrix, because the
// checks below it need a matrix that was read. SCOPED_TRACE adds the file name to the message of a
// failure.
TEST(KitStructure, MatchesTheCatalogueOfTheRealMatrices) {
  const std::string dir = verify::sharedMatricesFolder();
  ASSERT_TRUE(verify::sharedMatricesPresent(dir));
  for (const verify::SharedMatrix& sm : verify::sharedMatrices()) {
    SCOPED_TRACE(sm.file);
    mmkit::Triplets m;
    std::string error;
    ASSERT_TRUE(mmkit::readMatrixMarket(dir + "/" + sm.file, m, error)) << error;
    int32 zeros = 0;
    for (float v : m.val) zeros += v == 0.0f;
    EXPECT_EQ(m.n, sm.n);
    EXPECT_EQ(m.nz(), sm.nnz);
    EXPECT_GE(zeros, sm.zeros);  // kept; values below single range add more
    const verify::BlockStructure bs = verify::blockStructure(m);
    // Full rank comes first because blockStructure gives 0 blocks and a largest order of 0 when
    // the rank is below n. A wrong rank would therefore make the next two checks fail as well.
    EXPECT_EQ(bs.rank, sm.n);
    EXPECT_EQ(bs.numBlocks, sm.blocks);
    EXPECT_EQ(bs.maxBlock, sm.largest);
  }
}

// Asks the generator for known block orders and lets the independent computation find them again,
// so a mistake in either one shows up as a disagreement.
TEST(KitStructure, GeneratedMatricesHaveTheBlocksAskedFor) {
  const std::vector<std::vector<int32>> cases = {{1}, {2}, {7}, {3, 1, 4, 1, 5}, {1, 1, 1, 1}, {12, 2, 30}};
  for (std::uint32_t seed = 1; seed <= 3; ++seed)
    for (const std::vector<int32>& blocks : cases) {
      const mmkit::Triplets m = verify::blockLowerMatrix({blocks, 2, 2, 3, seed});
      // BlockStructure lists its sizes in ascending order, while a case may give them in another
      // order: {3, 1, 4, 1, 5} has to be compared as {1, 1, 3, 4, 5}.
      std::vector<int32> sorted = blocks;
      std::sort(sorted.begin(), sorted.end());
      const verify::BlockStructure bs = verify::blockStructure(m);
      EXPECT_EQ(bs.rank, m.n);
      EXPECT_EQ(bs.sizes, sorted);
    }
}

TEST(KitStructure, RankOfSingularPatterns) {
  // rows 1 and 2 share their only column; column 3 is empty
  mmkit::Triplets m;
  m.n = 4;
  // Pairs of row and column, counted from 1. Only one of rows 1 and 2 can be matched to column 1,
  // while rows 3 and 4 can take columns 2 and 4, so a maximum matching has 1 + 2 = 3 pairs out of
  // 4.
  const int32 pattern[][2] = {{1, 1}, {2, 1}, {3, 2}, {3, 4}, {4, 4}, {4, 2}};
  for (const auto& [r, c] : pattern) m.add(r, c, 1.0f);
  EXPECT_EQ(verify::blockStructure(m).rank, 3);
  // The rank 3 is below the order 4, so no block form is computed and the count stays at 0.
  EXPECT_EQ(verify::blockStructure(m).numBlocks, 0);
}

TEST(KitDense, SolvesAndItsTransposeHaveKnownSolutions) {
  // A = [2 1 0; 0 3 1; 1 0 4] with the 1 at (3,1) given as 0.5 + 0.5
  mmkit::Triplets m;
  m.n = 3;
  const struct {
    int32 r, c;
    float v;
  } entries[] = {{1, 1, 2.0f}, {1, 2, 1.0f}, {2, 2, 3.0f}, {2, 3, 1.0f}, {3, 1, 0.5f}, {3, 3, 4.0f}, {3, 1, 0.5f}};
  for (const auto& e : entries) m.add(e.r, e.c, e.v);
  // The solution is chosen first and the right-hand side computed from it. A x is (0, -3, 13) and
  // A^T x is (5, -5, 10); the two differ, so a solve with the wrong one of A and A^T misses x.
  // multiply and DenseLU must both add up the repeated entry (3,1), or they would work with
  // different matrices.
  const std::vector<double> x = {1.0, -2.0, 3.0};
  for (bool t : {false, true}) {
    const std::vector<double> got = verify::DenseLU(m, t).solve(mmkit::multiply(m, x, t));
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], x[i], 1e-14);
  }
}

// The reader's tests, each with a scratch folder removed at its end.
class KitReader : public ::testing::Test {
 protected:
  void SetUp() override { dir = testsupport::makeScratchDir(); }
  // GoogleTest calls this even when an ASSERT has cut the test body short, so the folder goes away
  // after a failure too.
  void TearDown() override { std::filesystem::remove_all(dir); }

  // A file in the scratch folder holding text; name.gz is compressed.
  std::string scratchFile(const std::string& name, const std::string& text) const;

  std::filesystem::path dir;
};

// For a name such as ok.mtx.gz the text is first written to ok.mtx; gzip then replaces that file
// with ok.mtx.gz, which is the path returned.
std::string KitReader::scratchFile(const std::string& name, const std::string& text) const {
  const std::string plain = (dir / name).string();
  // The size test has to come first: for a shorter path, size() - 3 would wrap round and compare
  // would throw.
  const bool gz = plain.size() > 3 && plain.compare(plain.size() - 3, 3, ".gz") == 0;
  const std::string target = gz ? plain.substr(0, plain.size() - 3) : plain;
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before gzip reads it. Binary mode keeps the line ends just as the test wrote them.
  std::ofstream(target, std::ios::binary) << text;
  if (gz) {
    EXPECT_EQ(std::system(("gzip -f '" + target + "'").c_str()), 0);
  }
  return plain;
}

// Entry (2,1) appears twice and must stay two entries, not one with the sum -0.5, and the zero at
// (1,1) must not be dropped. The banner ends in CR LF and the other lines in LF, so both line ends
// are covered.
TEST_F(KitReader, KeepsEntriesInFileOrderWithZerosAndRepeats) {
  const std::string text =
      "%%MatrixMarket matrix coordinate real general\r\n% comment\n%\n3 3 5\n"
      "2 1 -1.5\n1 1 0\n3 3 2.5e-1\n2 1 1\n1 3 4\n";
  for (const char* name : {"ok.mtx", "ok.mtx.gz"}) {
    SCOPED_TRACE(name);
    mmkit::Triplets m;
    std::string error;
    ASSERT_TRUE(mmkit::readMatrixMarket(scratchFile(name, text), m, error)) << error;
    EXPECT_EQ(m.n, 3);
    EXPECT_EQ(m.row, (std::vector<int32>{2, 1, 3, 2, 1}));
    EXPECT_EQ(m.col, (std::vector<int32>{1, 1, 3, 1, 3}));
    // Exact comparison works here because each of these values, 2.5e-1 included, has an exact
    // binary form.
    EXPECT_EQ(m.val, (std::vector<float>{-1.5f, 0.0f, 0.25f, 1.0f, 4.0f}));
    EXPECT_EQ(mmkit::matrixName(name), "ok");
  }
}

TEST_F(KitReader, RefusesMalformedFiles) {
  const std::string banner = "%%MatrixMarket matrix coordinate real general\n";
  // The name only labels a failure; the file is bad.mtx each time, overwritten by the next case.
  // Among the limits tested, 3000000000 is above the int32 maximum 2147483647, 1e40 is above the
  // largest float, about 3.4e38, and the truncated file announces 3 entries but holds 2.
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"empty", ""},
      {"pattern", "%%MatrixMarket matrix coordinate pattern general\n2 2 1\n1 1\n"},
      {"symmetric", "%%MatrixMarket matrix coordinate real symmetric\n2 2 1\n1 1 1\n"},
      {"array", "%%MatrixMarket matrix array real general\n1 1\n1\n"},
      {"not square", banner + "2 3 1\n1 1 1\n"},
      {"order beyond int32", banner + "3000000000 3000000000 1\n1 1 1\n"},
      {"row out of range", banner + "2 2 1\n3 1 1\n"},
      {"column zero", banner + "2 2 1\n1 0 1\n"},
      {"no value", banner + "2 2 1\n1 1\n"},
      {"value overflows", banner + "2 2 1\n1 1 1e40\n"},
      {"trailing text", banner + "2 2 1\n1 1 1 x\n"},
      {"truncated", banner + "2 2 3\n1 1 1\n2 2 1\n"},
  };
  for (const auto& c : cases) {
    mmkit::Triplets m;
    std::string error;
    EXPECT_FALSE(mmkit::readMatrixMarket(scratchFile("bad.mtx", c.text), m, error)) << c.name;
    EXPECT_FALSE(error.empty()) << c.name;
  }
  // A file that cannot be opened must be reported through the return value as well, not by an
  // exception.
  mmkit::Triplets m;
  std::string error;
  EXPECT_FALSE(mmkit::readMatrixMarket("/nonexistent/x.mtx", m, error));
}

}  // namespace
