// Writers of headed arrays, plain (WR1I1, WR1R1) and tagged (WR1I1B, WR1R1B,
// WR1C1B): check the section against the capacity, split it by the record
// budget and write one record per piece.
#include "dialogue/errors.hpp"
#include "headed_items.hpp"

namespace files {

namespace {

using headed::clamp32;

// tag: nullptr for the plain form.
template <class Items>
void writeHeaded(std::string_view own, int32 unit, int32 capacity, const Items& items, int32 start,
                 int32 count, int32 budget, const std::string_view* tag, TextRef errval) {
  // check the arguments
  const std::int64_t last = static_cast<std::int64_t>(start) + count - 1;
  // Computed ahead of the checks but used only after them: a budget too small for one element, or
  // texts of no length, gives a value below 1, which "E 1 150" rejects before the division.
  const std::int64_t per = items.perRecord(budget, tag != nullptr);
  dialogue::TSTLEI(1, start, "E 1 110", errval);
  if (dialogue::failed(errval)) return dialogue::ownError(own, errval);
  dialogue::TSTLEI(start, capacity, "E 1 120", errval);
  if (dialogue::failed(errval)) return dialogue::ownError(own, errval);
  dialogue::TSTLEI(0, count, "E 1 130", errval);
  if (dialogue::failed(errval)) return dialogue::ownError(own, errval);
  // The 64-bit sum is clamped, so a section running past the int32 range still fails instead of
  // wrapping round. A count of 0 gives start - 1 and passes.
  dialogue::TSTLEI(clamp32(last), capacity, "E 1 140", errval);
  if (dialogue::failed(errval)) return dialogue::ownError(own, errval);
  dialogue::TSTLEI(1, clamp32(per), "E 1 150", errval);
  if (dialogue::failed(errval)) return dialogue::ownError(own, errval);

  // one record for each piece of at most per elements
  std::int64_t records = count == 0 ? 1 : (count + per - 1) / per;
  // A plain number array with budget 103 has 100 elements to a record, so a count of 250 makes 3
  // records of 100, 100 and 50.
  std::int64_t left = count;
  int32 pos = start;
  do {
    const auto n = static_cast<int32>(left < per ? left : per);
    RecordWriter rec(unit);
    if (tag != nullptr) rec.text(*tag);
    // The records left include this one, so the heads of that example start with 3, 2 and 1. The
    // full count is repeated in each, and readHeaded checks both.
    rec.integer(static_cast<int32>(records)).integer(count).integer(n);
    items.put(rec, pos, n);
    rec.end();
    left -= n;
    pos += n;
    --records;
  } while (left > 0);

  // The rounded-up record count must match the passes made. An empty array also balances: one
  // record with n 0, since the loop body runs before its test.
  dialogue::TSTEQI(clamp32(records), 0, "E 4 210", errval);
  if (dialogue::failed(errval)) return dialogue::ownError(own, errval);
}

}  // namespace

void WR1I1(int32 unit, int32 capacity, Span1<const int32> array, int32 start, int32 count,
           int32 budget, TextRef errval) {
  writeHeaded("WR1I1 ", unit, capacity, headed::Numbers<const int32>{array}, start, count, budget,
              nullptr, errval);
}

void WR1R1(int32 unit, int32 capacity, Span1<const float> array, int32 start, int32 count,
           int32 budget, TextRef errval) {
  writeHeaded("WR1R1 ", unit, capacity, headed::Numbers<const float>{array}, start, count, budget,
              nullptr, errval);
}

void WR1I1B(int32 unit, int32 capacity, Span1<const int32> array, int32 start, int32 count,
            int32 budget, std::string_view tag, TextRef errval) {
  writeHeaded("WR1I1B", unit, capacity, headed::Numbers<const int32>{array}, start, count, budget,
              &tag, errval);
}

void WR1R1B(int32 unit, int32 capacity, Span1<const float> array, int32 start, int32 count,
            int32 budget, std::string_view tag, TextRef errval) {
  writeHeaded("WR1R1B", unit, capacity, headed::Numbers<const float>{array}, start, count, budget,
              &tag, errval);
}

void WR1C1B(int32 unit, int32 capacity, TextArray array, int32 start, int32 count, int32 budget,
            std::string_view tag, TextRef errval) {
  // For texts the budget is divided by the text length after 4 is taken off for the head: budget
  // 84 and length 8 give 10 texts to a record.
  writeHeaded("WR1C1B", unit, capacity, headed::Texts{array}, start, count, budget, &tag, errval);
}

}  // namespace files
