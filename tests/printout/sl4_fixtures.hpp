// The SOLUTION fixtures of the print-out runs (see sl4_fixtures.cpp).
#pragma once

#include <string>

namespace sl4 {

// Registers them as scenario setups; call once before running scenarios.
void registerSolutionFixtures();

// Registers the setups whose SOLUTION files the real DRUMO writes, run from
// the program drumo: "drumo-small", small.SL4 of the small model with f
// exogenous, f1 and f3 shocked by 1 and 2, every result kept.
void registerDrumoFixtures(const std::string& drumo);

}  // namespace sl4
