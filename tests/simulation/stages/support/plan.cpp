// Component sets written as words.
#include "plan.hpp"

#include <algorithm>
#include <sstream>
#include <stdexcept>

namespace stagetest {

// The five exogenous components leave 14 endogenous ones, matching the model's 14 equations. The
// shocks 2.0, 0.5 and -1.0 belong to techchange(1) to (3), and 4.0 to govspend.
Plan examplePlan() {
  Plan p;
  p.model = exampleModel();
  p.exogenous = "techchange govspend wageshift";
  p.shocked = "techchange govspend";
  p.shocks = {2.0f, 0.5f, -1.0f, 4.0f};
  p.indExogenous = "techchange:1,3 govspend";
  p.indEndogenous = "gdp";
  p.cumEndogenous = "gdp labour";
  return p;
}

// "techchange:1,3 govspend" gives (9,1), (9,3), (10,1) in the example model. An unknown variable
// name throws, while component numbers are taken as written, without comparison to the variable's
// length.
std::vector<Component> members(const eq4::Model& m, std::string_view set) {
  std::vector<Component> out;
  std::istringstream in{std::string(set)};
  std::string word;
  while (in >> word) {
    const std::size_t colon = word.find(':');
    const std::string name = word.substr(0, colon);
    const auto v = std::find_if(m.variables.begin(), m.variables.end(),
                                [&](const eq4::Variable& x) { return x.name == name; });
    if (v == m.variables.end()) throw std::invalid_argument("no variable " + name);
    const auto var = static_cast<int32>(v - m.variables.begin()) + 1;
    if (colon == std::string::npos) {
      for (int32 k = 1; k <= v->length; ++k) out.emplace_back(var, k);
      continue;
    }
    std::istringstream comps(word.substr(colon + 1));
    std::string c;
    while (std::getline(comps, c, ',')) out.emplace_back(var, std::stoi(c));
  }
  // Pairs sort by variable and then component, the order Plan::shocks follows. The binary searches
  // in complement and retained depend on it too.
  std::sort(out.begin(), out.end());
  return out;
}

// Walks all components of the model in order, so the result is already sorted, and an empty set
// yields every component.
std::vector<Component> complement(const eq4::Model& m, std::string_view set) {
  const std::vector<Component> in = members(m, set);
  std::vector<Component> out;
  for (int32 i = 1; i <= static_cast<int32>(m.variables.size()); ++i)
    for (int32 k = 1; k <= m.variables[static_cast<std::size_t>(i - 1)].length; ++k)
      if (!std::binary_search(in.begin(), in.end(), Component{i, k})) out.emplace_back(i, k);
  return out;
}

}  // namespace stagetest
