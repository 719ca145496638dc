/*
 * Forks, points the child's standard streams at /dev/null and two files in dir, runs the body
 * there and reads the files back once the child has ended.
 */
#include "child.hpp"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

#include "scenario.hpp"

namespace platformtest {

ChildRun runInChild(const std::filesystem::path& dir, const std::function<int()>& body) {
  const std::filesystem::path out = dir / ".stdout", err = dir / ".stderr";
  ChildRun r;
  std::fflush(nullptr);  // nothing of the parent's is written twice
  const pid_t pid = fork();
  if (pid < 0) return r;
  if (pid == 0) {
    const int in = open("/dev/null", O_RDONLY);
    const int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // A failed step here shows up as exit status 99.
    if (in < 0 || o < 0 || e < 0 || dup2(in, 0) < 0 || dup2(o, 1) < 0 || dup2(e, 2) < 0 ||
        chdir(dir.c_str()) != 0)
      _exit(99);
    close(in);
    close(o);
    close(e);
    // Unlike exit, _exit flushes no stdio buffers and runs no exit handlers, so body must flush
    // what it wants caught.
    _exit(body());
  }
  int status = 0;
  waitpid(pid, &status, 0);
  if (WIFEXITED(status)) r.status = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) r.signal = WTERMSIG(status);
  r.out = testsupport::readAll(out);
  r.err = testsupport::readAll(err);
  std::filesystem::remove(out);
  std::filesystem::remove(err);
  return r;
}

}  // namespace platformtest
