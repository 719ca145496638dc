// Transcript scenarios: a program run in a scratch directory with a scripted
// standard input, its whole standard output, exit status and files compared
// with what a scenario file expects.
//
// A scenario file is a few header lines, then sections that start with a
// line "=== ...":
//   program: drumo | talvix      status: <exit status>
//   setup: <name>                 (a registered fixture builder, repeatable)
//   kept: <file>                  a file that must be left as it was, byte for
//                                 byte (repeatable)
//   === given <file>              a text file placed in the directory
//   === input                     standard input
//   === output                    expected standard output
//   === file <file>               expected text file (lines end in CR LF)
//   === file <file> hex           expected bytes, as hexadecimal pairs
//   === absent <file>             the file must not exist afterwards
// Lines before the first section starting with "#" are comments. In output
// and text files a carriage return alone shows as <CR>, a form feed as <FF>.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace testsupport {

struct ExpectedFile {
  std::string name;
  enum class Kind { Text, Hex, Absent } kind = Kind::Text;
  std::string content;
};

struct Scenario {
  std::string path;
  std::string program;
  int status = 0;
  std::vector<std::string> setups;
  std::vector<std::string> kept;
  std::vector<std::pair<std::string, std::string>> given;
  std::string input;
  std::string output;
  std::vector<ExpectedFile> files;
};

Scenario loadScenario(const std::filesystem::path& path);
std::vector<std::filesystem::path> scenarioFiles(const std::filesystem::path& dir);

// Test name of a scenario: its file name without extension, letters and
// digits only.
struct ScenarioName {
  template <class Info>
  std::string operator()(const Info& param) const {
    return nameOf(param.param);
  }
  static std::string nameOf(const std::filesystem::path& p);
};

struct RunResult {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs the program in dir with the given standard input.
RunResult runProgram(const std::string& exe, const std::filesystem::path& dir,
                     const std::string& input);
// The same, but no file the program writes may grow beyond limit bytes, and
// writing beyond it fails instead of ending the process. Its standard output
// and error go to files, which the limit cuts short too, or (Unlimited)
// through pipes, which it does not.
enum class StandardStreams { Limited, Unlimited };
RunResult runProgramWithFileLimit(const std::string& exe, const std::filesystem::path& dir,
                                  const std::string& input, std::uintmax_t limit,
                                  StandardStreams streams = StandardStreams::Limited);

// Runs the program in dir, types the input on a pipe that stays open, and
// reads its output until the text has been shown (a question it then waits
// to have answered); calls atQuestion, then breaks the run as from the
// keyboard. The result holds the output shown up to the end and the status
// (-1 when a signal ended it, or the output ended before the text).
RunResult runProgramToABreak(const std::string& exe, const std::filesystem::path& dir,
                             const std::string& input, std::string_view text,
                             const std::function<void()>& atQuestion);

// The same with the signal sig, the run started with sig ignored or not;
// after the signal the rest is typed, the input ends and the output is read
// to its end.
struct SignalAt {
  std::string_view text;  // the question at which it comes
  int sig = 0;
  bool startIgnored = false;
  std::string rest;
};
RunResult runProgramThroughASignal(const std::string& exe, const std::filesystem::path& dir,
                                   const std::string& input, const SignalAt& at,
                                   const std::function<void()>& atQuestion);

// Visible form of carriage returns and form feeds; CR LF becomes a new line.
std::string showControls(std::string_view raw);
std::string hexBytes(std::string_view raw);

using FixtureBuilder = std::function<void(const std::filesystem::path& dir)>;
std::map<std::string, FixtureBuilder>& fixtureBuilders();

// Places a scenario's files in dir: its setups' fixtures, then its given
// text files.
void placeScenarioFiles(const Scenario& s, const std::filesystem::path& dir);

// Runs a scenario in a fresh scratch directory and checks everything it
// expects (gtest assertions). Programs are found by name in programs.
void checkScenario(const Scenario& s, const std::map<std::string, std::string>& programs);

std::filesystem::path makeScratchDir();

// The descriptor of this process that refers to the named file, -1 if none.
int descriptorOf(const std::filesystem::path& file);

// A whole file as bytes, and a file written from bytes.
std::string readAll(const std::filesystem::path& p);
void writeAll(const std::filesystem::path& p, const std::string& s);

}  // namespace testsupport
