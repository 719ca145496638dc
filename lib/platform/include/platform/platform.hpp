// The layer that stands in for the language runtime.
#pragma once

#include "platform/array1.hpp"
#include "platform/fatal.hpp"
#include "platform/input.hpp"
#include "platform/int32.hpp"
#include "platform/output.hpp"
#include "platform/process.hpp"
#include "platform/text.hpp"
#include "platform/units.hpp"
