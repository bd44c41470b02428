#pragma once
// Float-to-integer conversions with a defined result for every input: NaN
// gives 0, values beyond the 32-bit range give its nearest end.
#include <cmath>
#include <cstdint>
#include <limits>

namespace quill {

inline std::int32_t saturateToInt32(double v) {
  if (std::isnan(v)) return 0;
  if (v >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
  if (v <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(v);
}

// Toward zero.
inline std::int32_t truncToInt32(double v) { return saturateToInt32(std::trunc(v)); }

// Rounded down: -0.5 gives -1.
inline std::int32_t floorToInt32(double v) { return saturateToInt32(std::floor(v)); }

// Rounded up: 0.5 gives 1.
inline std::int32_t ceilToInt32(double v) { return saturateToInt32(std::ceil(v)); }

// To the nearest, an exact half to the even neighbour: 2.5 gives 2, -2.5 gives -2
// (nearbyint rounds so in the default rounding mode).
inline std::int32_t roundHalfEvenToInt32(double v) { return saturateToInt32(std::nearbyint(v)); }

}  // namespace quill
