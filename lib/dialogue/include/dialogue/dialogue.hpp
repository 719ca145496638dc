// Dialogue, checks and component selection.
#pragma once

#include "dialogue/answers.hpp"
#include "dialogue/errors.hpp"
#include "dialogue/helpers.hpp"
