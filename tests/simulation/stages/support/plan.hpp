// A simulation plan written plainly, as a user would choose it in stage 1:
// the model, the exogenous components, the shocks and their values, the
// retained components, U and the description. Sets are written as words:
// "name" for a whole variable, "name:1,3" for some of its components, words
// separated by blanks, "" for none.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "models.hpp"

namespace stagetest {

// (variable, component), both 1-based.
using Component = std::pair<int32, int32>;

struct Plan {
  eq4::Model model;
  std::string exogenous;
  std::string shocked;
  std::vector<float> shocks;  // one per shocked component, in variable and component order
  std::string indExogenous;   // individually-retained shocked components
  std::string indEndogenous;  // individually-retained endogenous components
  std::string cumEndogenous;  // cumulatively-retained endogenous components
  float U = 0.1f;
  std::vector<std::string> description;
};

// The example model with techchange, govspend and wageshift exogenous,
// four shocked components (2.0, 0.5, -1.0, 4.0), three of them retained
// individually for gdp, and gdp and labour cumulatively.
Plan examplePlan();

// The members of a set, in variable and component order.
std::vector<Component> members(const eq4::Model& m, std::string_view set);
// The components not in the set, in order.
std::vector<Component> complement(const eq4::Model& m, std::string_view set);

}  // namespace stagetest
