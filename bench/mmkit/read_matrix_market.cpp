// Matrix Market reader: banner, comments, size line, then one entry a line.
// Reads a plain file or, for a name ending in .gz, the output of gzip -dc;
// fills a Triplets in file order.
#include <cctype>
#include <cmath>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "mmkit.hpp"

namespace mmkit {
namespace {

bool endsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

std::string lower(std::string s) {
  for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return s;
}

// An open input: a plain file or a gzip pipe, closed on destruction.
class Input {
 public:
  explicit Input(const std::string& path) : pipe_(endsWith(path, ".gz")) {
    if (pipe_) {
      std::string quoted = "'";
      for (char ch : path) quoted += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
      quoted += "'";
      f_ = popen(("gzip -dc -- " + quoted).c_str(), "r");
    } else {
      f_ = std::fopen(path.c_str(), "r");
    }
  }
  ~Input() { close(); }
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  bool ok() const { return f_ != nullptr; }
  // The next line without its ending; false at the end.
  bool line(std::string& s) {
    s.clear();
    int ch;
    while ((ch = std::fgetc(f_)) != EOF && ch != '\n') s += static_cast<char>(ch);
    if (!s.empty() && s.back() == '\r') s.pop_back();
    return ch != EOF || !s.empty();
  }
  // Closes; false when a pipe's command failed.
  bool close() {
    if (f_ == nullptr) return true;
    const int rc = pipe_ ? pclose(f_) : std::fclose(f_);
    f_ = nullptr;
    return rc == 0;
  }

 private:
  bool pipe_;
  std::FILE* f_ = nullptr;
};

// Parses a whole number in [lo, hi] from p, advancing p.
bool number(const char*& p, long long lo, long long hi, long long& v) {
  char* end = nullptr;
  errno = 0;
  v = std::strtoll(p, &end, 10);
  if (end == p || errno != 0 || v < lo || v > hi) return false;
  p = end;
  return true;
}

bool blankRest(const char* p) {
  while (*p != '\0' && std::isspace(static_cast<unsigned char>(*p))) ++p;
  return *p == '\0';
}

}  // namespace

std::string matrixName(const std::string& path) {
  std::string name = path.substr(path.find_last_of('/') + 1);
  for (const char* ext : {".gz", ".mtx"})
    if (endsWith(name, ext)) name.erase(name.size() - std::string(ext).size());
  return name;
}

bool readMatrixMarket(const std::string& path, Triplets& m, std::string& error) {
  m = Triplets{};
  Input in(path);
  if (!in.ok()) {
    error = "cannot open " + path;
    return false;
  }
  constexpr long long kMax = std::numeric_limits<int32>::max();

  // banner
  std::string s;
  if (!in.line(s)) {
    error = "empty file";
    return false;
  }
  const std::string banner = lower(s);
  if (banner.rfind("%%matrixmarket matrix coordinate ", 0) != 0 ||
      !(endsWith(banner, " real general") || endsWith(banner, " integer general"))) {
    error = "not a coordinate real general Matrix Market file: " + s;
    return false;
  }

  // comments, then the size line
  while (in.line(s) && (s.empty() || s[0] == '%')) {
  }
  const char* p = s.c_str();
  long long rows = 0, cols = 0, entries = 0;
  if (!number(p, 1, kMax, rows) || !number(p, 1, kMax, cols) || !number(p, 0, kMax, entries) ||
      !blankRest(p)) {
    error = "bad size line (order and entry count must fit 32-bit integers): " + s;
    return false;
  }
  if (rows != cols) {
    error = "matrix is not square";
    return false;
  }
  m.n = static_cast<int32>(rows);
  m.row.reserve(static_cast<std::size_t>(entries));
  m.col.reserve(static_cast<std::size_t>(entries));
  m.val.reserve(static_cast<std::size_t>(entries));

  // entries, in file order
  long long k = 0;
  while (k < entries && in.line(s)) {
    if (s.empty() || s[0] == '%') continue;
    p = s.c_str();
    long long r = 0, c = 0;
    char* end = nullptr;
    if (!number(p, 1, rows, r) || !number(p, 1, cols, c)) {
      error = "bad entry line: " + s;
      return false;
    }
    errno = 0;
    const float v = std::strtof(p, &end);
    if (end == p || !blankRest(end) || !std::isfinite(v)) {
      error = "bad entry value: " + s;
      return false;
    }
    m.add(static_cast<int32>(r), static_cast<int32>(c), v);
    ++k;
  }
  if (k < entries) {
    error = "file ends after " + std::to_string(k) + " of " + std::to_string(entries) + " entries";
    return false;
  }
  while (in.line(s)) {  // drain, so that a pipe ends normally
  }
  if (!in.close()) {
    error = "reading failed: " + path;
    return false;
  }
  return true;
}

}  // namespace mmkit
