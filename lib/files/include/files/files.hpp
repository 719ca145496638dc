// Sequential files, headed arrays and model records.
#pragma once

#include "files/compat.hpp"
#include "files/compsets.hpp"
#include "files/creation.hpp"
#include "files/description.hpp"
#include "files/exitfiles.hpp"
#include "files/headed.hpp"
#include "files/identification.hpp"
#include "files/layouts.hpp"
#include "files/model.hpp"
#include "files/records.hpp"
#include "files/sequential.hpp"
