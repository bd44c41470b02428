#pragma once
// Small number helpers.
#include <algorithm>
#include <cmath>
#include <concepts>
#include <numbers>
#include <utility>

#include "util/errors.hpp"

namespace quill {

template <std::integral I>
bool intToBool(I n) {
  if (n == 0) return false;
  if (n == 1) return true;
  throw MessageError("intToBool");
}

inline int boolToInt(bool b) { return b ? 1 : 0; }

// An angle in radians brought into [0, 2*pi); non-finite input gives NaN.
inline double wrapAngle(double x) {
  const double y = x * 0.15915494309189535;
  return 6.283185307179586 * (y - std::floor(y));
}

// x - floor(x): fractionalPart(-0.25) is 0.75.
template <std::floating_point T>
T fractionalPart(T x) { return x - std::floor(x); }
inline double fractionalPartDouble(double x) { return fractionalPart(x); }

template <std::floating_point T = double>
constexpr T twoPi() { return 2 * std::numbers::pi_v<T>; }

inline float doubleToFloat(double d) { return static_cast<float>(d); }
inline double floatToDouble(float f) { return f; }

// max(low, min(x, high)): with low > high the result is low.
template <class T>
T clampToRange(const std::pair<T, T>& range, const T& x) {
  return std::max(range.first, std::min(x, range.second));
}

}  // namespace quill
