#pragma once
// The scroll of a band list along the unit range with wrap-around at 1, like
// a conveyor belt: a band whose shifted ends lie half a range or more apart is
// taken to cross the wrap point and comes out as two pieces, (f0, 1.0) then
// (0.0, f1).
#include <string>

#include "lightmaps/bands.hpp"

namespace quill::lightmaps {

// The failure of a scroll of no bands at all.
std::string emptyScrollMessage();

// One or two bands per input band, in input order. An empty list is an
// UnmatchedCaseError; ends beyond 1.0 are clamped before the shift.
Bands scrollIt(float offset, const Bands& bands);

}  // namespace quill::lightmaps
