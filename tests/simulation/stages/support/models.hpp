// Models for the stage tests, written as equations: each equation a list of
// terms (coefficient, component) with components named "var" for a variable
// of length 1 or "var(k)" for component k. The bundled example model and a
// few small models whose left-hand sides fail in chosen ways.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "eq4_writer.hpp"

namespace stagetest {

using int32 = eq4::int32;

struct Term {
  float coef;
  std::string comp;
};
using Equation = std::vector<Term>;

// The model, its columns built from the equations (entries of a column in
// equation order).
eq4::Model modelOf(std::string name, int32 version, std::string identifier,
                   std::vector<eq4::Variable> variables, const std::vector<Equation>& equations);

// The model of examples/ (three industries, reducible into six blocks).
const eq4::Model& exampleModel();

}  // namespace stagetest
