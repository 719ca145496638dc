// Stage 3 with an old LU file: the stored factors, statistics and block ends
// read back, the file closed and kept, stage 4 skipped; and LU files that are
// truncated, foreign or corrupted, each refused through the error exit
// before any solve.
#include <gtest/gtest.h>

#include <climits>
#include <functional>

#include "lu_file.hpp"
#include "reference.hpp"
#include "spmod2/spmod2.hpp"
#include "stage_run.hpp"

namespace stagetest {
namespace {

constexpr std::string_view OLD_FILE = "old.LU4";

// Both runs and luBytes take their plan from here, so an altered file differs from a good one only
// in what its case changes.
Plan plan() {
  Plan p = examplePlan();
  p.indEndogenous = "output gdp";
  p.description = {"From stored factors."};
  return p;
}

// A first run that keeps its LU file, then a second one in the same
// directory that reads old.LU4.
class OldLU : public StageRun {
 protected:
  // Runs the first run; its SOLUTION file becomes first.SL4, its LU file is read.
  void firstRun() {
    prepare(plan(), savingLU());
    runStages();
    ASSERT_FALSE(failed);
    // The second run works in the same directory, so the first result is moved aside. The refused
    // files rely on this too: they expect no SOLUTION_FILE at the end, which a leftover of the
    // first run would spoil.
    fs::rename(file(SOLUTION_FILE), file("first.SL4"));
    lu = readLU(file(LU_FILE));
    // A copy, so that the second run cannot change the values it is compared with.
    state = spmod2::LUSTATE();
  }
  // The second run from the given LU file bytes: its transcript from stage 3 on.
  std::string secondRun(const std::string& bytes) {
    eq4::writeBytes(file(OLD_FILE), bytes);
    restart();
    prepare(plan(), fromOldLU(std::string(OLD_FILE)));
    const std::string out = runStages();
    // The newline in front makes the search match a whole line and is then dropped, so the
    // returned text starts with the blank before BEGIN. If stage 3 was not reached, the full
    // transcript is returned.
    const std::size_t at = out.find("\n BEGIN STAGE 3.\n");
    EXPECT_NE(at, std::string::npos) << out;
    return at == std::string::npos ? out : out.substr(at + 1);
  }

  LUFile lu;
  spmod2::LUState state;
};

TEST_F(OldLU, SecondRunGivesTheSameColumnsAndCarriesTheFilesStorageSizes) {
  firstRun();
  const SolutionFile first = readSolution(file("first.SL4"));
  LUFile carried = lu;
  // These sizes are set only in the file's SLVS record, so finding 4321 and 7654 in the second
  // SOLUTION file shows that they were carried over from there.
  carried.slvs.LIRN = 4321;
  carried.slvs.LICN = 7654;
  const std::string bytes = luBytes(plan(), carried);
  const std::string out = secondRun(bytes);
  ASSERT_FALSE(failed) << out;

  // stage 3 reads the factors, then stage 5 follows at once
  const std::string opening = lines({" BEGIN STAGE 3.", "  ", " Old LU decomposition read.",
                                     " Omit stage 4 and rest of stage 3; go to stage 5.", "",
                                     " BEGIN STAGE 5."});
  EXPECT_EQ(out.substr(0, opening.size()), opening);
  EXPECT_EQ(out.find("END OF STAGE 3."), std::string::npos);
  EXPECT_EQ(out.find("STAGE 4."), std::string::npos);
  EXPECT_FALSE(run->open.old.isOpen());
  EXPECT_EQ(fileBytes(file(OLD_FILE)), bytes);

  // the solver state as the first run left it
  const spmod2::LUState& now = spmod2::LUSTATE();
  EXPECT_EQ(now.DIAGSTART, state.DIAGSTART);
  EXPECT_EQ(now.DIAGEND, state.DIAGEND);
  EXPECT_EQ(now.STRUCTRANK, state.STRUCTRANK);
  EXPECT_EQ(now.NUMBLOCKS, state.NUMBLOCKS);
  EXPECT_EQ(now.MAXBLOCK, state.MAXBLOCK);
  EXPECT_EQ(now.MINLICN, state.MINLICN);
  EXPECT_EQ(now.ORIGMAX, state.ORIGMAX);
  EXPECT_EQ(now.FACTMAX, state.FACTMAX);

  // the same columns, bit for bit, and the LU file's LIRN and LICN
  const SolutionFile second = readSolution(file(SOLUTION_FILE));
  expectSameSolutions(second, first, 4321, 7654);
  EXPECT_EQ(fileBytes(file(SOLUTION_FILE)), solutionBytes(plan(), second));
  // Agreement with the first run alone would not show a mistake common to both runs, so the
  // columns are also held against the reference solution.
  expectSolutions(reference(plan()), second);
}

// ---- LU files that must be refused

int32 order(const LUFile& f) { return static_cast<int32>(f.W.size()); }
// KEEPLU is stored column by column, with the length of W as the column length; i and col count
// from 1. With order 14, row 2 of column 3 is index 2 * 14 + 2 - 1 = 29. Columns 1 to 5 hold
// ROWLEN, ROWPERM, COLPERM, LROWLEN and OFFLEN. Changing the size of W changes which element is
// meant.
int32& keep(LUFile& f, int32 i, int32 col) {
  return f.KEEPLU[static_cast<std::size_t>((col - 1) * order(f) + i - 1)];
}
// Position in A of the pivot of row position i.
int32 pivot(LUFile& f, int32 i) {
  // Rows lie one after another from diagstart, and LROWLEN(i) entries come before the pivot in its
  // row. With diagstart 10, a first row of length 3 and LROWLEN(2) = 1, the pivot of row 2 is at
  // 10 + 3 + 1 = 14. The result counts from 1, so callers subtract 1 to index A or COLNUM.
  int32 pos = f.diagstart;
  for (int32 k = 1; k < i; ++k) pos += keep(f, k, 1);
  return pos + keep(f, i, 4);
}
// Keeps what comes before the first place where the label is followed by the byte FE. If there is
// no such place, find gives npos and the bytes come back whole.
std::string at(const std::string& bytes, std::string_view label) {
  return bytes.substr(0, bytes.find(std::string(label) + "\xFE"));
}

using Apply = std::function<std::string(LUFile&, const std::string& bytes, std::string& line)>;

// The expected line is set by apply and not stored here, because it often quotes values that are
// known only once the file has been altered.
struct Corruption {
  std::string name;
  Apply apply;        // the altered file; sets the line that must be shown
  std::string error;  // DRUMO's error text; empty when a routine's error is passed on
};

const std::string INCONSISTENT = "E--TYPE: 4  INCONSISTENT LU FILE";

// An alteration of the stored blocks.
Apply blocks(std::function<std::string(LUFile&)> alter) {
  // The alteration must come first, since luBytes then encodes the changed blocks; the unaltered
  // bytes passed in are not used.
  return [alter](LUFile& f, const std::string&, std::string& line) {
    line = alter(f);
    return luBytes(plan(), f);
  };
}

class OldLUCorrupted : public OldLU, public ::testing::WithParamInterface<Corruption> {};

TEST_P(OldLUCorrupted, IsRefusedBeforeAnySolve) {
  firstRun();
  std::string line;
  // The bytes argument is complete before apply starts, so it holds the good file even when apply
  // then changes lu through its reference.
  const std::string bytes = GetParam().apply(lu, luBytes(plan(), lu), line);
  const std::string out = secondRun(bytes);
  EXPECT_TRUE(failed);
  EXPECT_NE(out.find("\n" + line + "\n"), std::string::npos) << "no line '" << line << "' in\n"
                                                              << out;
  const std::string tail =
      GetParam().error.empty()
          ? lines({"", " (ERROR RETURN FROM ROUTINE: DRUMO )", "", "Incomplete .SL4 file deleted."})
          : lines({"", " (ERROR RETURN FROM ROUTINE: DRUMO )", " (" + GetParam().error + ")", "",
                   "Incomplete .SL4 file deleted."});
  // The sizes are unsigned: without this stop, a transcript shorter than the tail would make the
  // subtraction below wrap round.
  ASSERT_GE(out.size(), tail.size());
  EXPECT_EQ(out.substr(out.size() - tail.size()), tail);
  EXPECT_EQ(out.find("BEGIN STAGE 5."), std::string::npos);
  EXPECT_EQ(fileBytes(file(OLD_FILE)), bytes) << "the old file is kept as it was";
  EXPECT_FALSE(fs::exists(file(SOLUTION_FILE)));
  EXPECT_FALSE(fs::exists(file(SCRATCH_FILE)));
}

// The numbers in the expected lines belong to the example system, of order 14 with six blocks;
// another system in plan() would need new ones.
INSTANTIATE_TEST_SUITE_P(
    Files, OldLUCorrupted,
    ::testing::Values(
        // truncated or incomplete files
        Corruption{"truncated_inside_a_record",
                   [](LUFile&, const std::string& b, std::string& line) {
                     line = "  **STOP since error during read from";
                     return b.substr(0, b.size() - 40);
                   },
                   ""},
        Corruption{"truncated_before_the_last_array",
                   [](LUFile& f, const std::string& b, std::string& line) {
                     line = withInt("    a read statement from unit number: ", 19);
                     // The whole closing record of W is taken off, so the file ends between two
                     // records and not inside one.
                     const std::string w = eq4::escapedRecord(eq4::headedReals(f.W)[0]);
                     return b.substr(0, b.size() - w.size());
                   },
                   ""},
        Corruption{"without_the_factors",
                   [](LUFile&, const std::string& b, std::string& line) {
                     line = " unable to find header: LUFC";
                     return at(b, "LUFC");
                   },
                   ""},
        Corruption{"an_environment_file",
                   [](LUFile&, const std::string& b, std::string& line) {
                     line = " unable to find header: SLVS";
                     return at(b, "UVAL");
                   },
                   ""},
        Corruption{"slvs_record_cut_short",
                   [](LUFile& f, const std::string& b, std::string& line) {
                     line = "  **STOP since error during read from";
                     Composer whole;
                     whole.slvs(f.slvs);
                     // The first byte of the composed output is left out, so that the remainder
                     // can be found in the middle of a full file.
                     const std::string rec = whole.bytes().substr(1);
                     const std::size_t p = b.find(rec);
                     eq4::Record cut;
                     // The replacement is a properly framed record with too few values, so the
                     // read fails on its content and not on the framing.
                     cut.text("    ");
                     for (int k = 0; k < 9; ++k) cut.integer(0);
                     return b.substr(0, p) + eq4::escapedRecord(cut.data) + b.substr(p + rec.size());
                   },
                   "E--READ ERROR"},
        // arrays that do not fit, or do not fit this run's system
        Corruption{"factors_beyond_the_capacity", blocks([](LUFile& f) {
                     // Both arrays grow alike, so they still agree in number and only the capacity
                     // is exceeded.
                     f.A.resize(7501, 1.0f);
                     f.COLNUM.resize(7501, 1);
                     return std::string(" **STOP because must increase the parameter LLICN");
                   }),
                   ""},
        Corruption{"values_and_column_numbers_differ_in_number", blocks([](LUFile& f) {
                     f.COLNUM.pop_back();
                     return std::string(" Two unequal integers should have been equal.");
                   }),
                   "E--TYPE: 2  POSITION: 210"},
        Corruption{"factors_of_another_order", blocks([](LUFile& f) {
                     // KEEPLU and W shrink together to a consistent order 13, so the mismatch is
                     // with the run: 5 * 13 = 65 stored against 5 * 14 = 70.
                     f.KEEPLU.resize(f.KEEPLU.size() - 5);
                     f.W.pop_back();
                     return withInt(withInt(" Their values are: ", 65), 70);
                   }),
                   "E--TYPE: 2  POSITION: 220"},
        Corruption{"w_of_another_order", blocks([](LUFile& f) {
                     // KEEPLU keeps its 70 elements and passes its own comparison, which leaves
                     // the 15 values of W against order 14 to be caught.
                     f.W.push_back(0.0f);
                     return withInt(withInt(" Their values are: ", 15), 14);
                   }),
                   "E--TYPE: 2  POSITION: 230"},
        // records that disagree
        Corruption{"status_not_zero", blocks([](LUFile& f) {
                     f.slvs.IFLAG = spmod2::status::NUMER_SINGULAR_CONTINUED;
                     return withInt(" IFLAG = ", 2);
                   }),
                   INCONSISTENT},
        Corruption{"diagend_disagrees_with_the_factors", blocks([](LUFile& f) {
                     ++f.slvs.DIAGEND;
                     const auto n = static_cast<int32>(f.A.size());
                     // Each quantity is shown as a pair, one value from each place that holds it.
                     // The DIAGSTART pair agrees; DIAGEND shows n + 1 beside n, the number of
                     // stored factors.
                     return withInt(withInt(withInt(withInt(" DIAGSTART = ", f.diagstart), f.diagstart) +
                                                " DIAGEND = ",
                                            n + 1),
                                    n);
                   }),
                   INCONSISTENT},
        // permutations and blocks
        Corruption{"row_permutation_repeats_a_row", blocks([](LUFile& f) {
                     // Row 2 gets the row number of row 1 but keeps its own sign, because the
                     // signs in ROWPERM mark the blocks. From 5 and -3 it becomes -5, so the
                     // repeat is the only fault.
                     const int32 v = std::abs(keep(f, 1, 2)) * (keep(f, 2, 2) < 0 ? -1 : 1);
                     keep(f, 2, 2) = v;
                     return withInt(withInt(" When I = ", 2) + " ROWPERM(I) = ", v);
                   }),
                   INCONSISTENT},
        Corruption{"row_permutation_most_negative", blocks([](LUFile& f) {
                     // INT_MIN has no positive counterpart in int32, so the value has to be
                     // refused without taking its magnitude.
                     keep(f, 1, 2) = INT_MIN;
                     return withInt(withInt(" When I = ", 1) + " ROWPERM(I) = ", INT_MIN);
                   }),
                   INCONSISTENT},
        Corruption{"column_permutation_marks_a_singular_position", blocks([](LUFile& f) {
                     keep(f, 3, 3) = -keep(f, 3, 3);
                     // The element is read again after the change, so the line shows the negated
                     // value.
                     return withInt(withInt(" When I = ", 3) + " COLPERM(I) = ", keep(f, 3, 3));
                   }),
                   INCONSISTENT},
        Corruption{"block_end_moved", blocks([](LUFile& f) {
                     // The number of ends stays right, so only a comparison of each end with the
                     // marks in ROWPERM finds this.
                     ++f.blkend[0];
                     return withInt(withInt(" When I = ", 1) + " BLKEND(I) = ", f.blkend[0]);
                   }),
                   INCONSISTENT},
        Corruption{"block_end_missing", blocks([](LUFile& f) {
                     f.blkend.erase(f.blkend.begin());
                     return withInt(withInt(" BLKEND holds ", 5) + " ends, ROWPERM marks ", 6);
                   }),
                   INCONSISTENT},
        Corruption{"number_of_blocks_disagrees", blocks([](LUFile& f) {
                     // The first 5 is the altered count, which should be six; the second is the
                     // untouched MAXBLOCK, which happens to be equal.
                     f.slvs.NUMBLOCKS = 5;
                     return withInt(withInt(" NUMBLOCKS = ", 5) + " MAXBLOCK = ", 5);
                   }),
                   INCONSISTENT},
        Corruption{"one_block_mark_with_several_blocks", blocks([](LUFile& f) {
                     keep(f, 1, 5) = -1;
                     return withInt(withInt(" OFFLEN(1) = ", -1) + " DIAGSTART = ", f.diagstart);
                   }),
                   INCONSISTENT},
        // the stored rows
        Corruption{"off_diagonal_lengths_past_their_part", blocks([](LUFile& f) {
                     // Row 14 is the last one, so the lengths of all rows before it still fit and
                     // the excess shows only there.
                     keep(f, 14, 5) += 1;
                     return withInt(withInt(" When I = ", 14) + " OFFLEN(I) = ", keep(f, 14, 5));
                   }),
                   INCONSISTENT},
        Corruption{"off_diagonal_column_zero", blocks([](LUFile& f) {
                     f.COLNUM[0] = 0;
                     return withInt(withInt(" When K = ", 1) + " COLNUM(K) = ", 0);
                   }),
                   INCONSISTENT},
        Corruption{"off_diagonal_column_in_a_later_block", blocks([](LUFile& f) {
                     // Column 14 exists in a system of order 14, so a plain range check would let
                     // it pass; it is refused for the block it lies in.
                     f.COLNUM[0] = 14;
                     return withInt(withInt(" When K = ", 1) + " COLNUM(K) = ", 14);
                   }),
                   INCONSISTENT},
        Corruption{"row_length_at_the_integer_limit", blocks([](LUFile& f) {
                     // Adding a positive number to this length overflows int32, so it must be
                     // refused before it enters a sum of positions.
                     keep(f, 1, 1) = INT_MAX;
                     return withInt(withInt(withInt(" When I = ", 1) + " ROWLEN(I) = ", INT_MAX) +
                                        " LROWLEN(I) = ",
                                    keep(f, 1, 4));
                   }),
                   INCONSISTENT},
        Corruption{"pivot_beyond_the_order", blocks([](LUFile& f) {
                     const int32 k = pivot(f, 1);
                     // One past the order of 14, while the value in A stays as it was and is
                     // quoted in the line.
                     f.COLNUM[static_cast<std::size_t>(k - 1)] = 15;
                     return withInt(withInt(" When K = ", k) + " COLNUM(K) = ", 15) + " A(K) = " +
                            plat::freeReal(f.A[static_cast<std::size_t>(k - 1)]);
                   }),
                   INCONSISTENT},
        Corruption{"zero_pivot", blocks([](LUFile& f) {
                     const int32 k = pivot(f, 1);
                     // The column number, 1 for the first pivot, is left correct, so the zero
                     // value alone causes the refusal.
                     f.A[static_cast<std::size_t>(k - 1)] = 0.0f;
                     return withInt(withInt(" When K = ", k) + " COLNUM(K) = ", 1) + " A(K) = " +
                            plat::freeReal(0.0f);
                   }),
                   INCONSISTENT}),
    CaseName());

}  // namespace
}  // namespace stagetest
