// Table-driven solver tests: a fixture per case type that keeps LUSTATE as
// it was, and test names taken from the cases' name fields.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "solver_call.hpp"

namespace verify {

template <class Case>
class CaseTest : public ::testing::TestWithParam<Case> {
 protected:
  SolverStateGuard guard_;
};

struct CaseName {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    return info.param.name;
  }
};

}  // namespace verify
