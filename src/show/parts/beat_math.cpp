/*
 * Floors a beat and reduces it modulo m into 0..m-1.
 */
#include "show/parts/beat_math.hpp"

#include <cmath>

namespace quill::show {

int floorMod(float x, int m) {
  if (!std::isfinite(x) || m <= 0) return 0;
  float r = std::fmod(std::floor(x), static_cast<float>(m));
  // With x = -1.5 and m = 4, fmod(-2, 4) is -2, which is lifted to 2.
  if (r < 0.0f) r += static_cast<float>(m);
  return static_cast<int>(r);  // 0 <= r < m
}

}  // namespace quill::show
