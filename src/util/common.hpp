#pragma once
// Every common helper in one include.
#include "util/cell.hpp"
#include "util/either.hpp"
#include "util/layout.hpp"
#include "util/lists.hpp"
#include "util/loops.hpp"
#include "util/numbers.hpp"
#include "util/ordering.hpp"
#include "util/tuples.hpp"
#include "util/vec.hpp"
