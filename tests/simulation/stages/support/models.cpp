// The example model and the builder of models from equations.
#include "models.hpp"

#include <stdexcept>

namespace stagetest {

namespace {

// Column number (1-based) of a component name.
int32 columnOf(const std::vector<eq4::Variable>& vars, const std::string& comp) {
  const std::size_t open = comp.find('(');
  const std::string name = comp.substr(0, open);
  const int32 k = open == std::string::npos ? 1 : std::stoi(comp.substr(open + 1));
  int32 offset = 0;
  for (const eq4::Variable& v : vars) {
    if (v.name == name) {
      if (k < 1 || k > v.length) break;
      return offset + k;
    }
    offset += v.length;
  }
  throw std::invalid_argument("no component " + comp);
}

}  // namespace

eq4::Model modelOf(std::string name, int32 version, std::string identifier,
                   std::vector<eq4::Variable> variables, const std::vector<Equation>& equations) {
  eq4::Model m;
  m.name = std::move(name);
  m.version = version;
  m.identifier = std::move(identifier);
  int32 ncol = 0;
  for (const eq4::Variable& v : variables) ncol += v.length;
  m.columns.resize(static_cast<std::size_t>(ncol));
  for (std::size_t r = 0; r < equations.size(); ++r)
    for (const Term& t : equations[r])
      m.columns[static_cast<std::size_t>(columnOf(variables, t.comp) - 1)].push_back(
          {static_cast<int32>(r + 1), t.coef});
  m.variables = std::move(variables);
  m.equations = static_cast<int32>(equations.size());
  return m;
}

// Three industries in percentage changes. Prices follow costs (labour and
// each other's goods), the wage is partly indexed to the consumer price
// index, demand follows consumption, government spending and relative
// prices, employment follows output, technology and the real wage.
// Endogenous with techchange, govspend and wageshift exogenous; the
// left-hand side falls into six blocks: prices with wage and cpi, outputs
// with gdp and consumption, one for each industry's employment, labour.
const eq4::Model& exampleModel() {
  static const eq4::Model m = modelOf(
      "THREEIND", 2, "Three industries: prices, wage indexation, demand, employment",
      {{"output", 3},
       {"employment", 3},
       {"price", 3},
       {"wage", 1},
       {"cpi", 1},
       {"gdp", 1},
       {"consumption", 1},
       {"labour", 1},
       {"techchange", 3},
       {"govspend", 1},
       {"wageshift", 1}},
      {
          // zero profit: price = labour and input cost shares, less technical change
          {{1.0f, "price(1)"}, {-0.3f, "price(2)"}, {-0.2f, "price(3)"}, {-0.5f, "wage"},
           {1.0f, "techchange(1)"}},
          {{-0.2f, "price(1)"}, {1.0f, "price(2)"}, {-0.4f, "price(3)"}, {-0.4f, "wage"},
           {1.0f, "techchange(2)"}},
          {{-0.1f, "price(1)"}, {-0.2f, "price(2)"}, {1.0f, "price(3)"}, {-0.7f, "wage"},
           {1.0f, "techchange(3)"}},
          // consumer price index
          {{1.0f, "cpi"}, {-0.2f, "price(1)"}, {-0.3f, "price(2)"}, {-0.5f, "price(3)"}},
          // wage indexation
          {{1.0f, "wage"}, {-0.8f, "cpi"}, {-1.0f, "wageshift"}},
          // demand for each industry's output
          {{1.0f, "output(1)"}, {-0.95f, "consumption"}, {-0.05f, "govspend"},
           {0.8f, "price(1)"}, {-0.8f, "cpi"}},
          {{1.0f, "output(2)"}, {-0.9f, "consumption"}, {-0.1f, "govspend"},
           {1.2f, "price(2)"}, {-1.2f, "cpi"}},
          {{1.0f, "output(3)"}, {-0.7f, "consumption"}, {-0.3f, "govspend"},
           {0.5f, "price(3)"}, {-0.5f, "cpi"}},
          // real GDP from value added
          {{1.0f, "gdp"}, {-0.15f, "output(1)"}, {-0.35f, "output(2)"}, {-0.5f, "output(3)"}},
          // consumption from income
          {{1.0f, "consumption"}, {-0.9f, "gdp"}},
          // employment in each industry
          {{1.0f, "employment(1)"}, {-1.0f, "output(1)"}, {0.5f, "wage"}, {-0.5f, "price(1)"},
           {1.0f, "techchange(1)"}},
          {{1.0f, "employment(2)"}, {-1.0f, "output(2)"}, {0.7f, "wage"}, {-0.7f, "price(2)"},
           {1.0f, "techchange(2)"}},
          {{1.0f, "employment(3)"}, {-1.0f, "output(3)"}, {0.9f, "wage"}, {-0.9f, "price(3)"},
           {1.0f, "techchange(3)"}},
          // aggregate employment
          {{1.0f, "labour"}, {-0.2f, "employment(1)"}, {-0.3f, "employment(2)"},
           {-0.5f, "employment(3)"}},
      });
  return m;
}

}  // namespace stagetest
