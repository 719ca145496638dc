// Dialogue, checks and component selection.
#pragma once

#include "dialogue/answers.hpp"
#include "dialogue/compsets.hpp"
#include "dialogue/errors.hpp"
#include "dialogue/helpers.hpp"
#include "dialogue/listings.hpp"
#include "dialogue/menus.hpp"
#include "dialogue/numlists.hpp"
