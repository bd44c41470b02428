#pragma once
// The stand-in photos: each its own composition in its own dominant colour,
// with a mark that no flip or turn maps onto itself.
#include <cstdint>

#include "common.hpp"

namespace texgen {

// What a photo shows. They differ in shape, scale and direction of detail, so
// that a change of photo reads as more than a change of colour.
enum class Composition {
  Streaks,   // long diagonal brush strokes over fibres
  Stones,    // round stones at three scales in dark ground
  Terraces,  // horizontal layers of varying thickness
  Rings,     // end grain of a log: rings and radial cracks
};

struct Photo {
  const char* name;
  Composition composition;
  Rgb dominant;
  Rgb second;      // a neighbouring hue for variety
  float exposure;  // so that every photo is about as light
  float contrast;  // of light against dark about mid-grey; 1 leaves it
  std::uint32_t seed;
  float markS, markT;  // the mark's lower left corner in texture coordinates
};

inline constexpr int photoSize = 512;  // texels on a side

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
