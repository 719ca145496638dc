// Runs of a program under strace, in a folder of their own: a recording run
// that counts the open, read, write, close and unlink calls on each file of
// its folder, and a run in which one of those calls fails or brings a
// signal.
#pragma once

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace faults {

namespace fs = std::filesystem;

// The calls on a file: those of an output that fail in turn, with the error
// each one is given; the reads of a file, which fail in turn too; and the
// opens, at which (as at the others but reads) a signal arrives.
enum class Call { Openat, Write, Close, Unlink, Unlinkat, Read, Pread64, Readv };
inline constexpr std::array<Call, 8> CALLS = {Call::Openat, Call::Write,   Call::Close,   Call::Unlink,
                                              Call::Unlinkat, Call::Read, Call::Pread64, Call::Readv};
inline constexpr std::array<Call, 4> FAILING_CALLS = {Call::Write, Call::Close, Call::Unlink,
                                                      Call::Unlinkat};
inline constexpr std::array<Call, 3> READ_CALLS = {Call::Read, Call::Pread64, Call::Readv};
constexpr bool isRead(Call c) {
  return std::find(READ_CALLS.begin(), READ_CALLS.end(), c) != READ_CALLS.end();
}
std::string_view callName(Call c);
std::string_view callError(Call c);  // ENOSPC for write, EIO for the others

// The signals that end a run, taken in turn.
inline constexpr std::array<int, 4> ENDING_SIGNALS = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
std::string signalName(int sig);

// What the call is given: an error, or a signal on entering it; or, for a
// read, the end of the file in place of the bytes.
struct Fault {
  Call call = Call::Write;
  int n = 0;       // the n-th such call on the file
  int signal = 0;  // or 0 for the call's error
  bool endOfFile = false;
  std::string describe() const;
};

// How a run ended.
struct Ending {
  bool exited = false;     // else ended by a signal, or killed at the time limit
  int status = -1;         // exit status, or the signal's number
  bool timedOut = false;
  std::string describe() const;
};

// Where the traced program runs: its folder (current directory), its
// standard input, and the files that take its standard output and error and
// strace's trace.
struct Place {
  fs::path folder;
  fs::path input;
  fs::path output;
  fs::path errors;
  fs::path trace;
};

// Calls on one file of the recording run's folder.
struct FileCalls {
  std::array<int, CALLS.size()> count{};  // by Call
  std::set<std::string> names;            // the names the program gave it in its calls
  std::set<int> readerCloses;             // the closes (by n) of descriptors opened for reading only
  bool created = false;                   // an open created it
};

// The strace program found on PATH, or empty.
std::string findStrace();

// Runs strace with its arguments, then "--" and the program; strace and the
// program are killed when they outlast the limit.
Ending runUnderStrace(const std::string& strace, const std::vector<std::string>& options,
                      const std::string& program, const Place& at, std::chrono::seconds limit);

// The recording run: every open, read, write, close and unlink.
std::vector<std::string> recordingOptions();
// The files of the folder that the run opened, read, created or deleted
// (absolute paths), with their calls.
std::map<fs::path, FileCalls> filesUsed(const std::string& trace, const fs::path& folder);

// The run in which the fault comes at the n-th call on the file.
std::vector<std::string> injectionOptions(const fs::path& file, const FileCalls& calls, const Fault& f);
// The fault was injected.
bool injected(const std::string& trace, const Fault& f);

}  // namespace faults
