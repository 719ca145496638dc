// Readers of headed arrays, plain (RD1I1, RD1R1), tagged with a plain
// capacity check (RD1I1B, RD1C1B) and tagged with a named one (R1I1BD,
// R1R1BD, R1C1BD): read record after record into the caller's array up to
// its capacity, checking every record's head.
#include <string>

#include "dialogue/errors.hpp"
#include "headed_items.hpp"

namespace files {

namespace {

using headed::clamp32;

// Holds what sets one public reader apart from another; the element type comes separately, through
// the items argument. capname is a pointer so that a null can select the plain check.
struct Reader {
  std::string_view own;      // routine name for the trace lines
  bool tagged;
  const std::string_view* capname;  // nullptr: the plain check "E 3 240"
};

// The named capacity check: a stored array that does not fit.
void reportCapacity(std::string_view capname, std::int64_t needed, int32 total, TextRef errval) {
  // needed is the last array position the elements would take, total their number; the two differ
  // when reading starts past position 1. Start 4 with 8 elements gives needed 11 and total 8.
  dialogue::reportCapacityStop(capname, needed);
  plat::outFree(" Number of elements stored in the file: ", total);
  plat::outFree("  ");
  errval.assign("E--TYPE: 3");
}

// Each record holds the tag if there is one, then left (the records still to come, this one
// included), total and n, then n elements. The first record fixes the total, and the later ones
// must repeat it. Elements are stored before their record's head is checked, so after a failure
// the array may be partly overwritten.
template <class Items>
void readHeaded(const Reader& rd, int32 unit, int32 capacity, const Items& items, int32 start,
                int32& count, std::string_view tag, TextRef tagbuf, TextRef errval) {
  // check the arguments
  if (items.bytes < 1) plat::fatal("headed array of texts of no length");
  dialogue::TSTLEI(1, start, "E 1 110", errval);
  if (dialogue::failed(errval)) return dialogue::ownError(rd.own, errval);
  // An empty stored array needs a start within the capacity too.
  dialogue::TSTLEI(start, capacity, "E 1 120", errval);
  if (dialogue::failed(errval)) return dialogue::ownError(rd.own, errval);
  if (rd.tagged) {
    // The buffer receives the record's first field and is then compared with the tag, so their
    // lengths must agree.
    dialogue::TSTEQI(static_cast<int32>(tag.size()), tagbuf.len(), "E 1 130", errval);
    if (dialogue::failed(errval)) return dialogue::ownError(rd.own, errval);
  }

  std::int64_t done = 0;
  // Kept in 64 bits because start plus a count taken from the file can exceed the int32 range.
  std::int64_t pos = start;
  int32 previous = 0;
  for (bool first = true;; first = false) {
    // one record: head, then its elements up to the capacity
    RecordReader rec(unit);
    int32 left = 0;
    int32 total = 0;
    int32 n = 0;
    if (rd.tagged) rec.text(tagbuf);
    rec.integer(left).integer(total).integer(n);
    // n is still unchecked here: a negative one gives no pass and is reported below, and a failed
    // read ends the loop however large n is.
    for (int32 i = 0; i < n && rec.good(); ++i) {
      if (pos + i <= capacity) {
        items.get(rec, static_cast<int32>(pos + i));
      } else {
        // Surplus elements are passed over, so the record can still be finished and its total
        // reported. With capacity 10, start 4 and n 8, positions 4 to 10 are filled and the eighth
        // element is skipped.
        rec.skip(items.bytes);
      }
    }
    const int32 st = rec.finish();
    // End of file is a failure here as well, since a record is still due.
    if (st != 0) {
      reportReadFailure(unit, st, errval);
      return dialogue::ownError(rd.own, errval);
    }

    // check the head
    dialogue::TSTLEI(0, n, "E 1 210", errval);
    if (dialogue::failed(errval)) return dialogue::ownError(rd.own, errval);
    // Together with the check before it, this also rules out a negative total.
    dialogue::TSTLEI(n, total, "E 1 220", errval);
    if (dialogue::failed(errval)) return dialogue::ownError(rd.own, errval);
    if (rd.tagged) {
      dialogue::TSTEQC(tagbuf, tag, "E 2 225", errval);
      if (dialogue::failed(errval)) return dialogue::ownError(rd.own, errval);
    }
    if (!first) {
      // A lost or repeated record shows here: after a head with left 3, the next must say 2.
      dialogue::TSTEQI(left, previous - 1, "E 2 230", errval);
      if (dialogue::failed(errval)) return dialogue::ownError(rd.own, errval);
    }

    // the total against the capacity, after the first record
    if (first) {
      // Set before the capacity check, so the caller learns the stored total even when it does not
      // fit.
      count = total;
      // An empty array gives start - 1, which passes.
      const std::int64_t last = pos + total - 1;
      if (rd.capname == nullptr) {
        dialogue::TSTLEI(clamp32(last), capacity, "E 3 240", errval);
        if (dialogue::failed(errval)) return dialogue::ownError(rd.own, errval);
      } else if (last > capacity) {
        reportCapacity(*rd.capname, last, total, errval);
        // reportCapacity has already set errval, so only the routine's name is passed on.
        return dialogue::passOn(rd.own);
      }
    }
    dialogue::TSTEQI(total, count, "E 4 250", errval);
    if (dialogue::failed(errval)) return dialogue::ownError(rd.own, errval);

    done += n;
    pos += n;
    // The last record, or the single one of a short or empty array, has left 1.
    if (left <= 1) break;
    previous = left;
  }

  // Catches pieces that do not add up to the total although left counted down correctly.
  dialogue::TSTEQI(clamp32(done), count, "E 4 260", errval);
  if (dialogue::failed(errval)) return dialogue::ownError(rd.own, errval);
}

// Stands in for the buffer in the plain readers; readHeaded touches the buffer only when tagged is
// true.
const TextRef noTag{nullptr, 0};

}  // namespace

void RD1I1(int32 unit, int32 capacity, Span1<int32> array, int32 start, int32& count,
           TextRef errval) {
  readHeaded({"RD1I1 ", false, nullptr}, unit, capacity, headed::Numbers<int32>{array}, start,
             count, {}, noTag, errval);
}

void RD1R1(int32 unit, int32 capacity, Span1<float> array, int32 start, int32& count,
           TextRef errval) {
  readHeaded({"RD1R1 ", false, nullptr}, unit, capacity, headed::Numbers<float>{array}, start,
             count, {}, noTag, errval);
}

void RD1I1B(int32 unit, int32 capacity, Span1<int32> array, int32 start, int32& count,
            std::string_view tag, TextRef tagbuf, TextRef errval) {
  readHeaded({"RD1I1B", true, nullptr}, unit, capacity, headed::Numbers<int32>{array}, start,
             count, tag, tagbuf, errval);
}

void RD1C1B(int32 unit, int32 capacity, TextArray array, int32 start, int32& count,
            std::string_view tag, TextRef tagbuf, TextRef errval) {
  readHeaded({"RD1C1B", true, nullptr}, unit, capacity, headed::Texts{array}, start, count, tag,
             tagbuf, errval);
}

void R1I1BD(int32 unit, int32 capacity, std::string_view capname, Span1<int32> array, int32 start,
            int32& count, std::string_view tag, TextRef tagbuf, TextRef errval) {
  // The address of the parameter is enough, as it is used only during this call.
  readHeaded({"R1I1BD", true, &capname}, unit, capacity, headed::Numbers<int32>{array}, start,
             count, tag, tagbuf, errval);
}

void R1R1BD(int32 unit, int32 capacity, std::string_view capname, Span1<float> array, int32 start,
            int32& count, std::string_view tag, TextRef tagbuf, TextRef errval) {
  readHeaded({"R1R1BD", true, &capname}, unit, capacity, headed::Numbers<float>{array}, start,
             count, tag, tagbuf, errval);
}

void R1C1BD(int32 unit, int32 capacity, std::string_view capname, TextArray array, int32 start,
            int32& count, std::string_view tag, TextRef tagbuf, TextRef errval) {
  readHeaded({"R1C1BD", true, &capname}, unit, capacity, headed::Texts{array}, start, count, tag,
             tagbuf, errval);
}

}  // namespace files
