// The golden record: the digest of everything LUFACT and LUSOLV leave, for
// every case of every family, against the digests committed in
// digests/FAMILY.txt. With SPMOD2_GOLDEN_RECORD=1 in the environment the
// files are written instead (full builds only).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "cases.hpp"
#include "digest.hpp"
#include "shared_matrices.hpp"

namespace {

#ifdef GOLDEN_REDUCED
constexpr bool REDUCED = true;  // sanitizer builds: a share of the cases
#else
constexpr bool REDUCED = false;
#endif

std::string digestFile(const std::string& family) {
  return std::string(GOLDEN_DIR) + "/digests/" + family + ".txt";
}

// Names and digests are read in pairs split by white space. A missing file gives an empty map,
// which the caller has to check for. A name found twice fails the test, and emplace keeps the
// digest read first.
std::map<std::string, std::string> readDigests(const std::string& path) {
  std::map<std::string, std::string> m;
  std::ifstream in(path);
  std::string name, hex;
  while (in >> name >> hex) EXPECT_TRUE(m.emplace(name, hex).second) << "recorded twice: " << name;
  return m;
}

class Golden : public ::testing::TestWithParam<std::string> {};

TEST_P(Golden, EveryOutputAsRecorded) {
  const std::string family = GetParam();
  const std::string folder = verify::sharedMatricesFolder();
  // rfind with position 0 matches only at the start of the name, so it is a prefix test. Families
  // without the prefix run even when the matrix folder is absent.
  if (family.rfind("Shared", 0) == 0) {
    ASSERT_TRUE(verify::sharedMatricesPresent(folder));
  }
  std::vector<golden::Case> cases;
  std::string error;
  ASSERT_TRUE(golden::familyCases(family, REDUCED, folder, cases, error)) << error;
  ASSERT_FALSE(cases.empty());

  const char* record = std::getenv("SPMOD2_GOLDEN_RECORD");
  if (record != nullptr && std::string(record) == "1") {
    // A reduced build would write a share of the cases over the complete record, and the next full
    // build would then find cases that are not recorded.
    ASSERT_FALSE(REDUCED) << "record with a full build";
    std::ofstream out(digestFile(family));
    std::vector<golden::int32> statuses;
    for (const golden::Case& c : cases) out << c.name << ' ' << golden::runCase(c, statuses) << '\n';
    // A file that could not be opened shows up only here, since the stream ignores every write
    // after a failure.
    ASSERT_TRUE(out.good()) << digestFile(family);
    // what the family reaches: the calls of each status
    std::map<golden::int32, int> seen;
    for (const golden::int32 s : statuses) seen[s] += 1;
    std::ostringstream line;
    for (const auto& [s, n] : seen) line << ' ' << s << ':' << n;
    std::printf("%s statuses%s\n", family.c_str(), line.str().c_str());
    return;
  }

  const std::map<std::string, std::string> recorded = readDigests(digestFile(family));
  ASSERT_FALSE(recorded.empty()) << "no digests in " << digestFile(family);
  // A reduced build runs fewer cases than the record holds, so only a full build can find recorded
  // names that no longer have a case.
  if (!REDUCED) {
    EXPECT_EQ(recorded.size(), cases.size()) << "cases added or removed";
  }
  std::ostringstream changed;
  std::vector<golden::int32> statuses;
  int count = 0;
  for (const golden::Case& c : cases) {
    const auto it = recorded.find(c.name);
    const std::string now = golden::runCase(c, statuses);
    // A case missing from the record counts as a difference, like a changed digest. The statuses
    // gathered here are not used; only recording prints them.
    if (it != recorded.end() && it->second == now) continue;
    // The count goes on past 20 while the list of names stops there, so the message stays short
    // and its total stays right.
    if (++count <= 20) changed << "  " << c.name << (it == recorded.end() ? " (not recorded)" : "") << '\n';
  }
  EXPECT_EQ(count, 0) << count << " of " << cases.size() << " cases differ from the record:\n"
                      << changed.str();
}

INSTANTIATE_TEST_SUITE_P(Families, Golden, ::testing::ValuesIn(golden::families()),
                         [](const ::testing::TestParamInfo<std::string>& i) { return i.param; });

}  // namespace
