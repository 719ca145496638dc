/*
 * Turns a Solution into the bytes of a SOLUTION file, block after block on one open unit.
 * writeSolution sets the program identification, then a Writer walks the blocks in file order. The
 * omit list and the two flags decide which blocks appear, and the counts are not compared with the
 * sets, so inconsistent files can be produced. A single error text is shared by the library calls
 * and turned into test failures after them. Truncation comes last, once the unit is closed.
 */
#include "sl4_writer.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "dialogue/errors.hpp"
#include "files/files.hpp"
#include "terminal.hpp"

namespace sl4 {

namespace {

namespace layout = files::layout;
using plat::Text;

constexpr int32 UNIT = 31;
constexpr std::string_view DRUMO_IDENT = "<DRUMO    Version 3.51P  March 1988>";

// Keeps a reference to the solution, not a copy, so the Solution must outlive the Writer.
// writeSolution uses it as a temporary within one call.
class Writer {
 public:
  explicit Writer(const Solution& s) : s_(s) {}

  bool wanted(std::string_view label) const {
    return std::find(s_.omit.begin(), s_.omit.end(), label) == s_.omit.end();
  }
  // Records a failure without stopping, so the blocks after a failed one are still attempted. The
  // label passed in tells which block the error text belongs to.
  void check(std::string_view what) {
    if (dialogue::failed(err_)) ADD_FAILURE() << "writing " << what << ": " << err_.trimmed();
  }
  int32 nvar() const { return static_cast<int32>(s_.variables.size()); }

  void set(std::string_view label, const Set& set) {
    if (!wanted(label)) return;
    std::vector<int32> counts = set.counts;
    std::vector<int32> list = set.list;
    // An empty list still gets one element, because the dimension passed on is at least 1. The
    // number of values passed beside it comes from set.list and stays 0, so the dummy zero does
    // not count as a component.
    if (list.empty()) list.push_back(0);
    files::WRPTR(UNIT, label, layout::TAG, layout::NUMBER_BUDGET, static_cast<int32>(counts.size()),
                 std::max<int32>(static_cast<int32>(counts.size()), 1), counts,
                 static_cast<int32>(set.list.size()), static_cast<int32>(list.size()), list, err_);
    check(label);
  }
  void reals(const std::vector<float>& v) {
    std::vector<float> a = v;
    // With no values the array has dimension 1 and the range written is 1 to 0, which is empty.
    if (a.empty()) a.push_back(0.0f);
    files::WR1R1B(UNIT, static_cast<int32>(a.size()), a, 1, static_cast<int32>(v.size()),
                  layout::NUMBER_BUDGET, layout::TAG, err_);
    check("reals");
  }

  void write(const std::filesystem::path& path) {
    bool opened = false;
    files::OPSEQ(UNIT, path.string(), "new", "unformatted", opened, err_);
    ASSERT_TRUE(opened) << path;
    if (wanted(layout::CREI)) {
      files::WRCRE(UNIT, "u", err_);
      check("CREI");
    }
    if (wanted(layout::MODL)) files::writeModelBlock(UNIT, s_.modelName, s_.version, s_.identifier);
    if (wanted(layout::VDSC)) {
      files::writeHeaderRecord(UNIT, layout::VDSC);
      std::vector<Text<layout::DESCRIPTION_LINE_LENGTH>> lines(s_.description.begin(),
                                                               s_.description.end());
      // The count is taken before the dummy line is added, so an empty description is written as
      // the range 1 to 0 of a one-line array.
      const auto n = static_cast<int32>(lines.size());
      if (lines.empty()) lines.emplace_back();
      files::WR1C1B(UNIT, static_cast<int32>(lines.size()), plat::textArray(lines), 1, n,
                    layout::TEXT_BUDGET, layout::TAG, err_);
      check("VDSC");
    }
    if (wanted(layout::VARS)) {
      std::vector<Text<15>> names;
      std::vector<int32> lengths;
      for (const Variable& v : s_.variables) {
        names.emplace_back(v.name);
        lengths.push_back(v.length);
      }
      files::WRVARS(UNIT, std::max(nvar(), 1), nvar(), plat::textArray(names), lengths,
                    layout::NUMBER_BUDGET, layout::TEXT_BUDGET, layout::TAG, err_);
      check("VARS");
    }
    set(layout::OREX, s_.exogenous);
    set(layout::ORND, s_.endogenous);
    if (wanted(layout::UVAL)) files::writeUvalBlock(UNIT, s_.U);
    // Omitting SHCK drops both the set of shocked components and the shock values, since the
    // values have no label of their own.
    if (wanted(layout::SHCK)) {
      set(layout::SHCK, s_.shocked);
      reals(s_.shocks);
    }
    if (wanted(layout::CINA)) files::writeCinaBlock(UNIT, s_.cumulativeFlag, s_.individualFlag);
    if (s_.cumulativeFlag == "y") set(layout::CMND, s_.cumulativeRetained);
    if (s_.individualFlag == "y") {
      set(layout::INEX, s_.individualExogenous);
      set(layout::INND, s_.individualEndogenous);
    }
    if (wanted(layout::SLVS)) {
      files::writeHeaderRecord(UNIT, layout::SLVS);
      files::SlvsRecord slvs;
      slvs.U = s_.U;
      slvs.LIRN = 4000;
      slvs.LICN = 7500;
      slvs.TRACKBIG = true;
      files::writeSlvsRecord(UNIT, slvs);
      files::WR1I1B(UNIT, 1, std::vector<int32>{1}, 1, 1, layout::NUMBER_BUDGET, layout::TAG, err_);
      check("SLVS");
    }
    if (s_.individualFlag == "y" && wanted(layout::INDS)) {
      files::writeHeaderRecord(UNIT, layout::INDS);
      const int32 n = s_.columns.empty() ? 0 : static_cast<int32>(s_.columns[0].values.size());
      files::writeCountRecord(UNIT, s_.indsCount >= 0 ? s_.indsCount : n);
      int32 previous = 0;
      for (const Column& c : s_.columns) {
        // A key with component 0 goes before the first column of a variable. Columns keyed (1,1),
        // (1,2), (3,1) give the records (1,0), (1,1), (1,2), (3,0), (3,1), so the columns of one
        // variable must stand together in the list.
        if (c.variable != previous) files::writeKeyRecord(UNIT, c.variable, 0);
        previous = c.variable;
        files::writeKeyRecord(UNIT, c.variable, c.component);
        reals(c.values);
      }
    }
    if (s_.cumulativeFlag == "y" && wanted(layout::CUMS)) {
      files::writeHeaderRecord(UNIT, layout::CUMS);
      files::writeCountRecord(
          UNIT, s_.cumsCount >= 0 ? s_.cumsCount : static_cast<int32>(s_.cumulative.size()));
      files::writeKeyRecord(UNIT, 0, 0);
      reals(s_.cumulative);
    }
    files::CLSEQ(UNIT, "keep", err_);
    check("close");
    // Cutting must wait for the close, when the file has its full length. A cutTo of 0 leaves an
    // empty file.
    if (s_.cutTo >= 0) std::filesystem::resize_file(path, static_cast<std::uintmax_t>(s_.cutTo));
  }

 private:
  const Solution& s_;
  Text<70> err_;
};

}  // namespace

void writeSolution(const std::filesystem::path& path, const Solution& s) {
  // the creation block carries the identification of the program that wrote
  // the file; the banner that comes with it is not wanted here
  testsupport::FakeTerminal quiet;
  Text<70> err;
  files::IPRCR(DRUMO_IDENT, err);
  Writer(s).write(path);
}

}  // namespace sl4
