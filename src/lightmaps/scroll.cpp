/*
 * Builds a new band list and leaves the input untouched, with each band's ends moved by the offset
 * and wrapped by their fractional part.
 */
#include "lightmaps/scroll.hpp"

#include <cmath>

#include "state/misc.hpp"

namespace quill::lightmaps {

std::string emptyScrollMessage() {
  return "Lightmaps:(135,0)-(144,15): Non-exhaustive patterns in function scrollIt";
}

Bands scrollIt(float offset, const Bands& bands) {
  if (bands.empty()) throw UnmatchedCaseError(emptyScrollMessage());
  Bands out;
  out.reserve(bands.size() + 1);
  for (const ColorBand& band : bands) {
    const float f0 = state::fracPart(band.start + offset);
    const float end = band.end < 1.0f ? band.end : 1.0f;
    const float f1 = state::fracPart(end + offset);
    // Example, offset 0.3: [0.6, 0.9] wraps to 0.9 and 0.2, a gap of 0.7, so it becomes (0.9, 1.0)
    // and (0.0, 0.2); [0.1, 0.3] stays whole as (0.4, 0.6).
    if (std::fabs(f0 - f1) < 0.5f) {
      out.push_back({f0, f1, band.colour});
    } else {
      out.push_back({f0, 1.0f, band.colour});
      out.push_back({0.0f, f1, band.colour});
    }
  }
  return out;
}

}  // namespace quill::lightmaps
