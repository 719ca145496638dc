// The SOLUTION fixtures of the print-out runs (see sl4_fixtures.cpp).
#pragma once

namespace sl4 {

// Registers them as scenario setups; call once before running scenarios.
void registerSolutionFixtures();

}  // namespace sl4
