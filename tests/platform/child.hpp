// A test body run in a forked child process in a scratch directory, with its
// standard input empty and its standard output and error caught: for what
// ends the process or changes it for good (exit statuses, signals, closed
// standard streams, a file-size limit).
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace platformtest {

struct ChildRun {
  int status = -1;  // exit status; -1 when a signal ended the child
  int signal = 0;   // the signal that ended it, 0 if none
  std::string out;
  std::string err;
};

// Runs body in a child whose working directory is dir; the child ends with
// the status body returns unless body ends it first.
ChildRun runInChild(const std::filesystem::path& dir, const std::function<int()>& body);

}  // namespace platformtest
