// Sequential reads of a record file through the library's readers, each
// read checked with gtest assertions: header records in the expected order,
// records of exactly the items read, tagged headed arrays.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "composer.hpp"
#include "dialogue/errors.hpp"
#include "files/files.hpp"

namespace stagetest {

using files::layout::TAG;

// Sequential reads of one open record file with the library's readers.
class FileReader {
 public:
  explicit FileReader(int32 unit) : unit_(unit) {}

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

  std::vector<int32> ints(int32 cap) { return array<int32>(cap, files::R1I1BD); }
  std::vector<float> reals(int32 cap) { return array<float>(cap, files::R1R1BD); }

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
  // A tagged numeric array through one of the named-capacity readers.
  template <class T, class Read>
  std::vector<T> array(int32 cap, Read read) {
    std::vector<T> v(static_cast<std::size_t>(cap));
    int32 n = 0;
    read(unit_, cap, "CAP", v, 1, n, TAG, buf_, err_);
    EXPECT_TRUE(ok()) << err_.trimmed();
    v.resize(static_cast<std::size_t>(ok() ? n : 0));
    return v;
  }

  int32 unit_;
  plat::Text<4> buf_;
  plat::Text<70> err_;
};

}  // namespace stagetest
