#include "show/effects.hpp"

#include <cmath>

namespace quill::show {

namespace {

std::uint32_t colourByte(float v) {
  // The fractional part is in [0, 1) for every finite v; an infinite or NaN
  // component has none, and packs as 0 rather than an undefined conversion.
  if (!std::isfinite(v)) return 0;
  const float fraction = v - std::floor(v);
  // nearbyint rounds halves to even in the default rounding mode.
  const float scaled = std::nearbyint(255.0f * fraction);
  return static_cast<std::uint32_t>(scaled) & 0xFFu;
}

}  // namespace

std::uint32_t packColor(Vec4 colour) {
  return (colourByte(colour.w) << 24) + (colourByte(colour.z) << 16) +
         (colourByte(colour.y) << 8) + colourByte(colour.x);
}

}  // namespace quill::show
