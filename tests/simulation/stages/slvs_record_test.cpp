// The SLVS record mapped out of the run and the solver state and back into
// them: a round trip in which every item differs keeps every item in its
// place, and a factorisation of the run itself records the run's capacities.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "lufile.hpp"
#include "spmod2/spmod2.hpp"

namespace {

// The 19 items in the record's order.
std::vector<double> items(const files::SlvsRecord& r) {
  return {double(r.IFLAG),    double(r.STRUCTRANK), double(r.ABORTFLAG), double(r.NUMBLOCKS),
          double(r.MAXBLOCK), double(r.DIAGSTART),  double(r.DIAGEND),   double(r.LIRN),
          double(r.LICN),     double(r.IRNCP),      double(r.ICNCP),     double(r.NZ),
          double(r.U),        double(r.W1),         double(r.MINLIRN),   double(r.MINLICN),
          double(r.TRACKBIG), double(r.ORIGMAX),    double(r.FACTMAX)};
}

// Where the run and the solver state keep the items, in the record's order;
// LIRN and LICN as those of an old LU file.
std::vector<double> places(const drumo::Run& run) {
  const spmod2::LUState& s = spmod2::LUSTATE();
  return {double(run.lu.IFLAG),   double(s.STRUCTRANK), double(s.ABORTFLAG), double(s.NUMBLOCKS),
          double(s.MAXBLOCK),     double(s.DIAGSTART),  double(s.DIAGEND),   double(run.lu.oldLIRN),
          double(run.lu.oldLICN), double(s.IRNCP),      double(s.ICNCP),     double(run.matrix.NZ),
          double(run.lu.U),       double(run.lu.W(1)),  double(s.MINLIRN),   double(s.MINLICN),
          double(s.TRACKBIG),     double(s.ORIGMAX),    double(s.FACTMAX)};
}

// Every item different from the others and from what a new run holds.
files::SlvsRecord distinct() {
  return {-3, 2,  true, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0.25f, 14.5f, 15, 16, false, 18.75f,
          19.125f};
}

class SlvsRecord : public ::testing::Test {
 protected:
  void SetUp() override { spmod2::LUSTATE() = spmod2::LUState{}; }
  void TearDown() override { spmod2::LUSTATE() = spmod2::LUState{}; }
  std::unique_ptr<drumo::Run> run = std::make_unique<drumo::Run>();
};

TEST_F(SlvsRecord, RoundTripThroughTheRunKeepsEveryItem) {
  ASSERT_NE(items(distinct()), items(drumo::slvsRecord(*run)));
  drumo::restoreSlvs(*run, distinct());
  EXPECT_EQ(places(*run), items(distinct()));
  run->lu.fromOldLU = true;
  EXPECT_EQ(items(drumo::slvsRecord(*run)), items(distinct()));
}

TEST_F(SlvsRecord, FactorsOfTheRunItselfRecordItsCapacities) {
  drumo::restoreSlvs(*run, distinct());
  files::SlvsRecord expected = distinct();
  expected.LIRN = drumo::LLIRN;
  expected.LICN = drumo::LLICN;
  EXPECT_EQ(items(drumo::slvsRecord(*run)), items(expected));
}

}  // namespace
