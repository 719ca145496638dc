// Writes SOLUTION fixtures into a directory, to run TALVIX on them by hand:
//   sl4_write_fixture <directory> <fixture>...
#include <cstdio>

#include "scenario.hpp"
#include "sl4_fixtures.hpp"

int main(int argc, char** argv) {
  sl4::registerSolutionFixtures();
  sl4::registerDrumoFixtures(DRUMO_EXE);
  for (int i = 2; i < argc; ++i) {
    const auto b = testsupport::fixtureBuilders().find(argv[i]);
    if (b == testsupport::fixtureBuilders().end()) {
      std::fprintf(stderr, "unknown fixture %s\n", argv[i]);
      return 1;
    }
    b->second(argv[1]);
  }
  return argc >= 2 ? 0 : 1;
}
