#pragma once
// The effect records the show parts build and draw, and the colour packing of
// the same module.
#include <cstdint>

#include "util/vec.hpp"

namespace quill::show {

// A colour modulation of three channel values.
struct ColorMod {
  float colorMod_g;
  float colorMod_b;
  float colorMod_a;
  bool operator==(const ColorMod&) const = default;
};

// The modulation that changes nothing: all three values 0.
inline constexpr ColorMod zeroColorMod{0.0f, 0.0f, 0.0f};

// One drifting horizontal band.
struct HLine {
  float hLine_speed;
  float hLine_phase;
  float hLine_bend;
  ColorMod hLine_colorMod;
  bool operator==(const HLine&) const = default;
};

// Each component wrapped into [0, 1) by its fractional part, scaled to a byte
// (halves to even); w in the most significant byte, x in the least.
std::uint32_t packColor(Vec4 colour);

}  // namespace quill::show
