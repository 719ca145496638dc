// Sequential files, headed arrays and model records.
#pragma once

#include "files/identification.hpp"
