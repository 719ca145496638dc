// Headed arrays: a section of a one-dimensional array of integers, reals or
// texts stored in one or more records, each holding [the record tag,] the
// number of records left (down to 1), the total count, the count in this
// record and its elements. Plain members have no tag (scratch file only).
//
// Writers store array(start .. start + count - 1), at most P elements a
// record: P = budget - 3 plain, budget - 4 tagged numbers, (budget - 4) / L
// tagged texts of length L. An empty array is one record.
//
// Readers store from start on, never beyond capacity (the rest of a record
// is passed over), return the total in count and leave the file after the
// array's last record. The tag buffer receives each record's tag.
//
// Common arguments:
//   unit      open record file
//   capacity  number of usable places of array (array must have that many)
//   start     1-based position of the first element
//   count     writers: elements to write; readers (out): total read
//   budget    record budget
//   tag       record tag written (writers) or expected (readers)
//   tagbuf    work text of the tag's length
//   capname   name of the caller's capacity parameter, shown when exceeded
#pragma once

#include <string_view>

#include "files/records.hpp"

namespace files {

using plat::Span1;
using plat::TextArray;

// Writers.
void WR1I1(int32 unit, int32 capacity, Span1<const int32> array, int32 start, int32 count,
           int32 budget, TextRef errval);
void WR1R1(int32 unit, int32 capacity, Span1<const float> array, int32 start, int32 count,
           int32 budget, TextRef errval);
void WR1I1B(int32 unit, int32 capacity, Span1<const int32> array, int32 start, int32 count,
            int32 budget, std::string_view tag, TextRef errval);
void WR1R1B(int32 unit, int32 capacity, Span1<const float> array, int32 start, int32 count,
            int32 budget, std::string_view tag, TextRef errval);
void WR1C1B(int32 unit, int32 capacity, TextArray array, int32 start, int32 count, int32 budget,
            std::string_view tag, TextRef errval);

// Readers with the plain capacity check ("E 3 240").
void RD1I1(int32 unit, int32 capacity, Span1<int32> array, int32 start, int32& count,
           TextRef errval);
void RD1R1(int32 unit, int32 capacity, Span1<float> array, int32 start, int32& count,
           TextRef errval);
void RD1I1B(int32 unit, int32 capacity, Span1<int32> array, int32 start, int32& count,
            std::string_view tag, TextRef tagbuf, TextRef errval);
// Texts of the array's length, otherwise as RD1I1B.
void RD1C1B(int32 unit, int32 capacity, TextArray array, int32 start, int32& count,
            std::string_view tag, TextRef tagbuf, TextRef errval);

// Readers with the capacity checked by name: exceeding it stops the read with
// the capacity report and "E--TYPE: 3".
void R1I1BD(int32 unit, int32 capacity, std::string_view capname, Span1<int32> array, int32 start,
            int32& count, std::string_view tag, TextRef tagbuf, TextRef errval);
void R1R1BD(int32 unit, int32 capacity, std::string_view capname, Span1<float> array, int32 start,
            int32& count, std::string_view tag, TextRef tagbuf, TextRef errval);
void R1C1BD(int32 unit, int32 capacity, std::string_view capname, TextArray array, int32 start,
            int32& count, std::string_view tag, TextRef tagbuf, TextRef errval);

}  // namespace files
