// Stored component sets: the block's bytes, round trips, every check of the
// reader on malformed stored sets, the position map and the complement.
#include <vector>

#include "file_fixture.hpp"

namespace {

using filetest::hex;
using filetest::ownTrace;
using filetest::passTrace;
using plat::int32;
using testsupport::lines;
using Ints = std::vector<int32>;

// The list arrays the fixtures pass have this many elements, whatever the number of entries in
// use, so it is also the capacity handed to the routines under test.
constexpr int32 LISTCAP = 10;

// Vector variables: XDOT (3), gdp (1), Prices (8), labour (4).
class StoredSet : public filetest::FileTest {
 protected:
  // A count equal to the length here means the whole variable and a count of 0 means none of it.
  // Only counts in between take entries from the list.
  const Ints len = {3, 1, 8, 4};

  // Stores as many counts as counts has, and as many entries as entries has. The number of entries
  // is taken before padding, so entries must not hold more than LISTCAP values.
  void write(std::string_view label, const Ints& counts, const Ints& entries) {
    const auto nvar = static_cast<int32>(counts.size());
    files::WRPTR(UNIT, label, "    ", 8000, nvar, nvar, counts, static_cast<int32>(entries.size()),
                 LISTCAP, padded(entries), err);
  }
  // Sets the results to -1 before the call, so that a value the reader did not store cannot pass
  // for one it did, or for one left by an earlier read.
  void read(std::string_view label, int32 nvar = 4) {
    cnt.assign(4, -1);
    list.assign(LISTCAP, -1);
    nlist = -1;
    plat::Text<4> tagbuf;
    files::RPTRD(UNIT, label, nvar, len, cnt, nlist, LISTCAP, "MMAXLIST", list, "    ", tagbuf, err);
  }
  // Takes its argument by value and fills it with zeros up to LISTCAP. Resizing would also cut off
  // anything beyond that.
  static Ints padded(Ints l) {
    l.resize(LISTCAP, 0);
    return l;
  }
  // A count still at -1 after a failed read gives an empty list here instead of an end that lies
  // before the beginning.
  Ints used() const { return Ints(list.begin(), list.begin() + std::max(nlist, 0)); }

  Ints cnt, list;
  int32 nlist = -1;
};

TEST_F(StoredSet, BlockBytes) {
  openNew("s.dat");
  // Two counts are stored out of an array of four. The two 9s, and the zeros that pad the list,
  // must not show up in the bytes below.
  files::WRPTR(UNIT, "SHCK", "    ", 8000, 2, 4, Ints{2, 1, 9, 9}, 2, LISTCAP, padded({1, 3}), err);
  close();
  EXPECT_FALSE(failed());
  EXPECT_EQ(bytes("s.dat"), hex("FC  53 48 43 4B FE"
                                "  20 20 20 20  01 00 00 00  02 00 00 00  02 00 00 00"
                                "  02 00 00 00  01 00 00 00 FE"
                                "  20 20 20 20  01 00 00 00  02 00 00 00  02 00 00 00"
                                "  01 00 00 00  03 00 00 00 FE"));
}

TEST_F(StoredSet, ReadBackAsWrittenWhicheverBlockComesFirst) {
  openNew("s.dat");
  // Prices holds 5 of 8 and XDOT 2 of 3, so the list has 2 + 5 = 7 entries: 1 3 for XDOT, then 2 3
  // 5 7 8 for Prices. XDOT's come first because entries follow the order of the variables. The
  // second variable is held whole (1 of 1) and labour not at all, so neither adds any.
  write("OREX", {2, 1, 5, 0}, {1, 3, 2, 3, 5, 7, 8});
  write("ORND", {3, 0, 0, 4}, {});  // whole variables only: an empty list
  close();
  openOld("s.dat");
  read("ORND");
  EXPECT_FALSE(failed());
  EXPECT_EQ(cnt, (Ints{3, 0, 0, 4}));
  EXPECT_EQ(nlist, 0);
  read("OREX");  // found by searching once more from the start
  EXPECT_FALSE(failed());
  EXPECT_EQ(cnt, (Ints{2, 1, 5, 0}));
  EXPECT_EQ(used(), (Ints{1, 3, 2, 3, 5, 7, 8}));
  EXPECT_EQ(shown(), "");
}

TEST_F(StoredSet, WriterRefusesAListBeyondItsCapacity) {
  openNew("s.dat");
  // The length given is 11 against a capacity of 10. The check comes before the first record,
  // which is why the file ends up with its opening byte alone.
  files::WRPTR(UNIT, "OREX", "    ", 8000, 4, 4, Ints{3, 1, 8, 4}, LISTCAP + 1, LISTCAP,
               padded({}), err);
  EXPECT_EQ(error(), "E--TYPE: 1  POSITION: 110");
  EXPECT_EQ(shown(), lines({"", " (ERROR RETURN FROM ROUTINE: TSTLEI)", "",
                            " One integer with value           11",
                            " should not have been greater than           10", "  "}) +
                         ownTrace("WRPTR", "E--TYPE: 1  POSITION: 110"));
  close();
  EXPECT_EQ(bytes("s.dat"), hex("FC"));  // nothing written
}

TEST_F(StoredSet, EntriesNotRisingAreWarnedAboutOnly) {
  openNew("s.dat");
  // All three entries belong to Prices. Two neighbouring pairs are out of order, 5 then 3 and 3
  // then 3, so an equal pair is warned about as well, and the entries still come back in the order
  // stored.
  write("OREX", {0, 0, 3, 0}, {5, 3, 3});
  close();
  openOld("s.dat");
  read("OREX");
  EXPECT_FALSE(failed());
  EXPECT_EQ(used(), (Ints{5, 3, 3}));
  const std::string warning = " **WARNING IN RPTRD \n Components in list for variable number:            3\n"
                              " are not in strictly increasing order.\n";
  EXPECT_EQ(shown(), "  \n" + warning + " When J=            1 N3=            5 and N4=            3\n  \n"
                     "  \n" + warning + " When J=            2 N3=            3 and N4=            3\n  \n");
}

struct Malformed {
  // Also becomes the name of the test, once characters a test name cannot have are replaced.
  const char* what;
  Ints cnt;         // counts as stored
  Ints list;        // list as stored
  std::string code;  // error value of the reader
  bool own;         // the reader found it (its trace line carries the text)
};

class MalformedSet : public StoredSet, public ::testing::WithParamInterface<Malformed> {};

TEST_P(MalformedSet, FailsWithItsCheckCode) {
  const Malformed& c = GetParam();
  openNew("s.dat");
  // The writer gets room for 12 entries, more than the reader's 10, so that the case with 11
  // entries can reach the file at all.
  files::WRPTR(UNIT, "OREX", "    ", 8000, static_cast<int32>(c.cnt.size()), 8, c.cnt,
               static_cast<int32>(c.list.size()), 12, [&] {
                 Ints l = c.list;
                 l.resize(12, 0);
                 return l;
               }(),
               err);
  close();
  // The writer has to accept the malformed set, or the reader's check would never be reached.
  ASSERT_FALSE(failed());
  openOld("s.dat");
  read("OREX");
  EXPECT_EQ(error(), c.code);
  const std::string out = shown();
  const std::string trace = c.own ? ownTrace("RPTRD", c.code) : passTrace("RPTRD");
  // Only the end of the terminal output is compared, since a message specific to the check may
  // stand before the trace. The size is asserted first because the subtraction below is unsigned
  // and would wrap round.
  ASSERT_GE(out.size(), trace.size());
  EXPECT_EQ(out.substr(out.size() - trace.size()), trace);
}

// The counts decide how many entries are due. In "list too short", 2 of 3 and 3 of 8 call for 5
// entries and 4 are stored; in "list too long", 2 are due and 3 stored. The cases marked false are
// caught in a routine the reader calls, so the reader adds just its passing trace.
INSTANTIATE_TEST_SUITE_P(
    Checks, MalformedSet,
    ::testing::Values(
        Malformed{"fewer counts", {3, 1, 8}, {}, "E--TYPE: 2  POSITION: 150", true},
        Malformed{"more counts", {3, 1, 8, 4, 1}, {}, "E--TYPE: 3  POSITION: 240", false},
        Malformed{"negative count", {3, -1, 8, 4}, {}, "E--TYPE: 2  POSITION: 210", true},
        Malformed{"count above length", {3, 1, 9, 4}, {}, "E--TYPE: 2  POSITION: 220", true},
        Malformed{"list too short", {2, 1, 3, 0}, {1, 2, 4, 5}, "E--TYPE: 4  POSITION: 230", true},
        Malformed{"entry 0", {2, 1, 8, 0}, {0, 2}, "E--TYPE: 2  POSITION: 230", true},
        Malformed{"entry above length", {2, 1, 8, 0}, {1, 4}, "E--TYPE: 2  POSITION: 240", true},
        Malformed{"list too long", {2, 0, 0, 0}, {1, 2, 3}, "E--TYPE: 4  POSITION: 240", true},
        Malformed{"list beyond capacity", {3, 1, 8, 4}, Ints(11, 1), "E--TYPE: 3", false}),
    [](const ::testing::TestParamInfo<Malformed>& tp) {
      // Googletest refuses blanks in parameter names, so "entry 0" is turned into "entry_0".
      std::string n = tp.param.what;
      for (char& ch : n)
        if (std::isalnum(static_cast<unsigned char>(ch)) == 0) ch = '_';
      return n;
    });

TEST_F(StoredSet, AMissingBlockIsPassedOn) {
  openNew("s.dat");
  write("OREX", {3, 1, 8, 4}, {});
  close();
  openOld("s.dat");
  read("ORND");
  EXPECT_EQ(error(), "E--TYPE: 5");
  const std::string out = shown();
  EXPECT_EQ(out.substr(out.size() - passTrace("RPTRD").size()), passTrace("RPTRD"));
}

// ---- position map

TEST(PositionMap, RanksOfTheComponentsInTheSet) {
  plat::Text<70> err;
  // The 9 lies before the starting position 1 and must be skipped. The next two entries say that
  // components 2 and 4 are held, so they get ranks 1 and 2 and the position moves on to 3.
  const Ints list = {9, 2, 4};
  // One element longer than the 5 components mapped, so the last -1 shows that nothing is written
  // past them.
  Ints map(6, -1);
  int32 pos = 1;
  files::CNTPOS(5, 2, 3, 3, list, pos, map, err);
  EXPECT_EQ(map, (Ints{0, 1, 0, 2, 0, -1}));
  EXPECT_EQ(pos, 3);
  // The position is already at the end of the list, so a variable held whole, or not at all, must
  // neither read an entry nor move it.
  files::CNTPOS(5, 5, 3, 3, list, pos, map, err);  // held whole
  EXPECT_EQ(map, (Ints{1, 2, 3, 4, 5, -1}));
  EXPECT_EQ(pos, 3);
  files::CNTPOS(5, 0, 3, 3, list, pos, map, err);  // not in the set
  EXPECT_EQ(map, (Ints{0, 0, 0, 0, 0, -1}));
  EXPECT_EQ(pos, 3);
}

// ---- complement

struct Complement : filetest::FileTest {
  const Ints len = {3, 1, 8, 4};
  // The work array has room for the longest variable, 8 components, which is the size passed to
  // OPPTR.
  Ints cnt = Ints(4, -1), list = Ints(LISTCAP, -1), work = Ints(8, 0);
  int32 nlist = -1;

  // A listcap below LISTCAP brings on the capacity check while the array itself keeps its full
  // size. The results are not reset between calls.
  void complement(const Ints& inCnt, const Ints& inList, int32 listcap = LISTCAP) {
    Ints in = inList;
    in.resize(LISTCAP, 0);
    files::OPPTR(4, len, inCnt, static_cast<int32>(inList.size()), in, listcap, 8, cnt, nlist, list,
                 work, err);
  }
  Ints used() const { return Ints(list.begin(), list.begin() + std::max(nlist, 0)); }
};

TEST_F(Complement, OfAComplementIsTheSetWithItsListAscending) {
  // The counts become 3-2=1, 1-1=0, 8-3=5 and 4-0=4. XDOT lacks 2 and Prices lacks 1 3 4 6 8;
  // labour is now held whole and needs no entries.
  complement({2, 1, 3, 0}, {3, 1, 7, 2, 5});
  EXPECT_FALSE(failed());
  EXPECT_EQ(cnt, (Ints{1, 0, 5, 4}));
  EXPECT_EQ(used(), (Ints{2, 1, 3, 4, 6, 8}));
  // Copies are needed because the counts go in by reference and the second call overwrites cnt.
  const Ints once = cnt, onceList = used();
  complement(once, onceList);
  EXPECT_EQ(cnt, (Ints{2, 1, 3, 0}));
  EXPECT_EQ(used(), (Ints{1, 3, 2, 5, 7}));
  EXPECT_EQ(shown(), "");
}

TEST_F(Complement, ARepeatedComponentFailsTheAdditionCheck) {
  // The count says 2, but only component 3 is struck out, which leaves 7 of 8. As 2 + 7 is not 8,
  // the check fails.
  complement({0, 0, 2, 0}, {3, 3});
  EXPECT_EQ(error(), "E--TYPE: 4");
  EXPECT_EQ(shown(), lines({" ?error in OPPTR ", " addition check failed when KNUM=            3",
                            "           8           2           0           7"}) +
                         ownTrace("OPPTR", "E--TYPE: 4"));
}

TEST_F(Complement, TheListCapacityIsChecked) {
  complement({0, 0, 1, 0}, {5}, 6);  // 7 components of Prices would be listed
  EXPECT_EQ(error(), "E--TYPE: 3");
  // The six entries that fit are kept and counted. The seventh, component 8, is left out, though
  // the message gives the full 7.
  EXPECT_EQ(used(), (Ints{1, 2, 3, 4, 6, 7}));
  EXPECT_EQ(shown(), lines({"  ", " **STOP because must increase the parameter MMLIST",
                            " to at least            7",
                            " Number of listed components would be:            7", "  "}) +
                         ownTrace("OPPTR", "E--TYPE: 3"));
}

}  // namespace
