// Runs of DRUMO that end in stage 1 without an answer to every question:
// end of input at each question, and shocks files that end too early or
// hold something that is not a number. Each run must end with the stop
// lines, the trace lines of the routines the error passed through, the
// deletion of the output files that were open, and status 0; the input
// files stay as they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "runfiles.hpp"
#include "terminal.hpp"

namespace {

using testsupport::lines;
using testsupport::ownTrace;
using testsupport::passTrace;
using Strings = std::vector<std::string>;

const std::string endOfInput = lines({"", "  **STOP since end of file reached during",
                                      "    a read statement from default input unit *."});
const std::string drumoEndOfInput = ownTrace("DRUMO", "E--END OF FILE DURING READ");
std::string incomplete(std::string_view suffix) {
  return "Incomplete " + std::string(suffix) + " file deleted.\n";
}
// End of input inside a library question, passed on by the routines given
// (innermost first) and by DRUMO, then the SOLUTION file deleted.
std::string passedOn(std::string_view reader, const Strings& through) {
  std::string s = endOfInput + ownTrace(reader, "E--END OF FILE DURING READ");
  for (const std::string& name : through) s += passTrace(name);
  return s + passTrace("DRUMO") + incomplete(".SL4");
}

// The last line of the output that contains the text.
std::string lastLineWith(const std::string& out, std::string_view text) {
  const std::size_t at = out.rfind(text);
  if (at == std::string::npos) return "";
  const std::size_t start = out.rfind('\n', at) + 1;
  return out.substr(start, out.find('\n', at) - start);
}

bool endsWith(const std::string& s, const std::string& end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// The answers up to the U question with the small model's old ENVIRONMENT
// file and nothing saved, then U.
Strings toShocks(const Strings& more) {
  Strings in = {"small", "out", "e", "small", "n", "0.5"};
  in.insert(in.end(), more.begin(), more.end());
  return in;
}

struct EndCase {
  std::string what;
  Strings setups;
  Strings input;
  std::string lastLine;  // the question's last line before the stop
  std::string tail;      // from the stop lines to the end
  std::string toBe;      // for a menu: the "TO BE" line of its header
  Strings left;          // every file in the directory afterwards
};

// The files in the run's directory, sorted.
Strings filesIn(const std::filesystem::path& dir) {
  Strings names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class EndOfInput : public ::testing::TestWithParam<EndCase> {};

TEST_P(EndOfInput, StopsDeletesTheOutputFilesAndKeepsTheInputFiles) {
  const EndCase& c = GetParam();
  const runfiles::ScratchRun run(DRUMO_EXE, c.setups, c.input);
  EXPECT_EQ(run.result.status, 0) << run.result.err;
  const std::string expected = lines({c.lastLine}) + c.tail;
  EXPECT_TRUE(endsWith(run.result.out, expected))
      << "expected the output to end with\n" << expected << "\nbut it is\n" << run.result.out;
  if (!c.toBe.empty()) {
    EXPECT_EQ(lastLineWith(run.result.out, "TO BE "), c.toBe);
  }
  EXPECT_EQ(filesIn(run.dir), c.left);
}

const Strings small = {"small-model", "small-environment"};
const Strings smallFiles = {"small.EN4", "small.EQ4"};

INSTANTIATE_TEST_SUITE_P(
    Questions, EndOfInput,
    ::testing::Values(
        EndCase{"the_SOLUTION_name", {"small-model"}, {"small"}, " be created.",
                endOfInput + ownTrace("LFNAM", "E--END OF FILE DURING READ") + passTrace("DRUMO"),
                "", {"small.EQ4"}},
        EndCase{"the_environment_answer", small, {"small", "out"},
                "     or none of these?             (type:    n    and then RETURN)",
                passedOn("ANSCK", {}), "", smallFiles},
        EndCase{"an_old_file_name", small, {"small", "out", "e"},
                " Type in the full name of the old .EN4 file.", passedOn("LFNAM", {}), "",
                smallFiles},
        EndCase{"a_letter_of_a_new_environment", small, {"small", "out", "n"},
                "x              ", passedOn("ANSCK", {"CHSOME", "CHSBST"}), "", smallFiles},
        EndCase{"the_save_answer", small, {"small", "out", "e", "small"},
                "  If not, type:   n    and RETURN.", passedOn("ANSCK", {}), "", smallFiles},
        EndCase{"the_name_of_the_ENVIRONMENT_file_to_save",
                {"small-model", "small-lu"},
                {"small", "out", "l", "small", "e"},
                "Type in the full name of the ENVIRONMENT (.EN4) file to be saved.",
                passedOn("LFNAM", {}), "", {"small.EQ4", "small.LU4"}},
        EndCase{"the_LU_name_after_the_ENVIRONMENT_file_is_saved",
                {"small-model", "small-solution"},
                {"small", "out", "s", "small", "b", "both"},
                "Type in the full name of the LU (.LU4) file to be saved.",
                passedOn("LFNAM", {}), "", {"both.EN4", "small.EQ4", "small.SL4"}},
        EndCase{"U_while_an_LU_file_is_saved", small, {"small", "out", "e", "small", "l", "lu"},
                "Type in value of U for LUFACT (0.0.le.U.le.1.0)",
                endOfInput + drumoEndOfInput + incomplete(".SL4") + incomplete(".LU4"), "",
                smallFiles},
        EndCase{"the_shocks_menu", small, toShocks({}), "Enter your choice now.",
                passedOn("ANSCK", {"CHSBST"}), "               TO BE shocked.", smallFiles},
        EndCase{"whether_all_shocks_are_1", small, toShocks({"a"}),
                "Are all (repeat ALL) shocks equal to 1.0? (y/n)", passedOn("ANSCK", {}), "",
                smallFiles},
        EndCase{"the_uniform_question", small, toShocks({"a", "n"}),
                "Do you want uniform shocks for f                (y/n)?", passedOn("ANSCK", {}),
                "", smallFiles},
        EndCase{"a_uniform_value", small, toShocks({"a", "n", "y"}),
                "Type in numerical uniform shock for f              ",
                endOfInput + drumoEndOfInput + incomplete(".SL4"), "", smallFiles},
        EndCase{"a_shocks_file_name", small, toShocks({"a", "n", "n"}),
                "containing shocks for f              ", passedOn("LFNAM", {}), "", smallFiles},
        EndCase{"shocks_typed_after_input", small, toShocks({"a", "n", "n", "input"}),
                " Type in the            3 numerical shocks for f              ",
                endOfInput + drumoEndOfInput + incomplete(".SL4"), "", smallFiles},
        EndCase{"shocks_typed_with_values_missing", small,
                toShocks({"a", "n", "n", "input", "1 2"}),
                " Type in the            3 numerical shocks for f              ",
                endOfInput + drumoEndOfInput + incomplete(".SL4"), "", smallFiles},
        EndCase{"the_shock_of_a_macro_variable",
                {"shocks-model"},
                {"shocks", "out", "e", "shocks", "n", "0.5", "m", "n"},
                " Type in numerical shock for m              ",
                endOfInput + drumoEndOfInput + incomplete(".SL4"), "", {"shocks.EN4", "shocks.EQ4"}},
        EndCase{"the_individual_exogenous_menu", small, toShocks({"a", "y"}),
                "Enter your choice now.", passedOn("ANSCK", {"CHSBST"}),
                "               TO BE individually-retained exogenous.", smallFiles},
        EndCase{"the_individual_endogenous_menu", small, toShocks({"a", "y", "a"}),
                "Enter your choice now.", passedOn("ANSCK", {"CHSBST"}),
                "               TO BE individually-retained endogenous.", smallFiles},
        EndCase{"the_cumulative_menu", small, toShocks({"a", "y", "a", "a"}),
                "Enter your choice now.", passedOn("ANSCK", {"CHSBST"}),
                "               TO BE cumulatively-retained endogenous.", smallFiles},
        EndCase{"the_description", small, toShocks({"a", "y", "a", "a", "a"}), "   ",
                passedOn("VBDSC", {}), "", smallFiles},
        EndCase{"the_description_after_two_lines", small,
                toShocks({"a", "y", "a", "a", "a", "one", "two"}), "   ", passedOn("VBDSC", {}),
                "", smallFiles}),
    [](const ::testing::TestParamInfo<EndCase>& p) { return p.param.what; });

// Shocks files for f (three shocked components) that cannot give their
// values: the stop names unit 12 and, for a failed read, its status.
struct ShocksFileCase {
  std::string what;
  std::string content;
  std::string tail;
};

class BadShocksFile : public ::testing::TestWithParam<ShocksFileCase> {};

const std::string endOfFile12 = lines({"", "  **STOP since end of file reached during"}) +
                                lines({"    a read statement from unit number:           12"}) +
                                ownTrace("DRUMO", "E--END OF FILE DURING READ") + incomplete(".SL4");
const std::string notANumber12 = lines({"", "  **STOP since error during read from",
                                        "    unit number:           12",
                                        "     (IOSTAT value:         1005.)"}) +
                                 ownTrace("DRUMO", "E--READ ERROR") + incomplete(".SL4");

TEST_P(BadShocksFile, StopsOnUnit12AndKeepsTheFile) {
  const ShocksFileCase& c = GetParam();
  const runfiles::ScratchRun run(DRUMO_EXE, small, toShocks({"a", "n", "n", "bad.txt"}),
                                 {{"bad.txt", c.content}});
  EXPECT_EQ(run.result.status, 0) << run.result.err;
  EXPECT_TRUE(endsWith(run.result.out, c.tail)) << run.result.out;
  EXPECT_EQ(run.bytes("bad.txt"), c.content);
  EXPECT_EQ(filesIn(run.dir), (Strings{"bad.txt", "small.EN4", "small.EQ4"}));
}

INSTANTIATE_TEST_SUITE_P(
    Contents, BadShocksFile,
    ::testing::Values(ShocksFileCase{"too_few_values", "0.5 0.5\r\n", endOfFile12},
                      ShocksFileCase{"an_empty_file", "", endOfFile12},
                      ShocksFileCase{"creation_lines_only",
                                     "CREI\r\n<SOME PROGRAM>\r\n<SOME RELEASE>\r\n", endOfFile12},
                      ShocksFileCase{"a_word_among_the_values", "0.5 abc 1\r\n", notANumber12},
                      ShocksFileCase{"a_real_out_of_range", "1e39 1 2\r\n", notANumber12}),
    [](const ::testing::TestParamInfo<ShocksFileCase>& p) { return p.param.what; });

// Values over several lines, an empty one among them, with a repeat count;
// the rest of the last line read is passed over.
TEST(ShocksFile, ValuesOverSeveralLinesWithARepeat) {
  const runfiles::ScratchRun run(DRUMO_EXE, small, toShocks({"a", "n", "n", "good.txt"}),
                                 {{"good.txt", "2*0.5\r\n\r\n1.5 and more\r\n"}});
  EXPECT_NE(run.result.out.find("\n   0.500000       0.500000        1.50000    \n"
                                "\n  CHOICE OF WHICH shocked exogenous VARIABLES YOU WANT\n"),
            std::string::npos)
      << run.result.out;
}

// An old LU file whose UVAL block ends before U: its header record last in
// the file, or a record too short for U. The stop names unit 19.
struct ThresholdRecordCase {
  std::string what;
  std::string afterHeader;  // the records after the UVAL header record
  std::string stop;         // the stop's lines and error text
};

class BadThresholdRecord : public ::testing::TestWithParam<ThresholdRecordCase> {};

TEST_P(BadThresholdRecord, StopsOnUnit19) {
  const ThresholdRecordCase& c = GetParam();
  // the old LU file's first five blocks, as the library writes them
  const std::filesystem::path dir = testsupport::makeScratchDir();
  const eq4::Model& model = eq4::smallModel();
  runfiles::writeLuFile(dir / "blocks.LU4", model, runfiles::exogenous(model, {"f"}), false, 0.0f);
  const std::string blocks = testsupport::readAll(dir / "blocks.LU4");
  std::filesystem::remove_all(dir);

  const std::string lu = blocks + eq4::escapedRecord("UVAL") + c.afterHeader;
  const runfiles::ScratchRun run(DRUMO_EXE, {"small-model"}, {"small", "out", "l", "old", "n"},
                                 {{"old.LU4", lu}});
  EXPECT_EQ(run.result.status, 0) << run.result.err;
  const std::string tail = lines({"  If not, type:   n    and RETURN.", "n"}) + c.stop +
                           incomplete(".SL4");
  EXPECT_TRUE(endsWith(run.result.out, tail)) << run.result.out;
  EXPECT_EQ(run.bytes("old.LU4"), lu);
  EXPECT_EQ(filesIn(run.dir), (Strings{"old.LU4", "small.EQ4"}));
}

INSTANTIATE_TEST_SUITE_P(
    Records, BadThresholdRecord,
    ::testing::Values(
        ThresholdRecordCase{"none", "",
                            lines({"", "  **STOP since end of file reached during",
                                   "    a read statement from unit number:           19"}) +
                                ownTrace("DRUMO", "E--END OF FILE DURING READ")},
        ThresholdRecordCase{"the_tag_alone", eq4::escapedRecord("    "),
                            lines({"", "  **STOP since error during read from",
                                   "    unit number:           19"}) +
                                lines({"     (IOSTAT value:         1001.)"}) +
                                ownTrace("DRUMO", "E--READ ERROR")}),
    [](const ::testing::TestParamInfo<ThresholdRecordCase>& p) { return p.param.what; });

}  // namespace
