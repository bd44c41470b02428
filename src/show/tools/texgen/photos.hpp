#pragma once
// The stand-in photos: landscapes in one dominant colour each, with a mark
// that no flip or turn maps onto itself.
#include <cstdint>

#include "common.hpp"

namespace texgen {

struct Photo {
  const char* name;
  Rgb dominant;
  Rgb second;      // the hue of the patches in the ground
  float exposure;  // of the ground, so that every photo is about as light
  std::uint32_t seed;
  float markS, markT;  // the mark's lower left corner in texture coordinates
};

// The mark: a capital F, upright in texture coordinates (t up), in the box
// [markS, markS + markWidth] x [markT, markT + markHeight]. In the show's
// intro a texel is drawn 2.56 times taller than wide, so the box is flat.
inline constexpr float markWidth = 0.16f;
inline constexpr float markHeight = 0.09f;

// The photo at texture coordinates (s, t), both 0..1: t = 0 is the bottom of
// the picture and the first stored row, because the show draws the first row
// at the bottom of the screen.
Rgb photoPixel(const Photo& photo, float s, float t);

}  // namespace texgen
