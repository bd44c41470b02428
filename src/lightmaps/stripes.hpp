#pragma once
// Band lists drawn as full-width horizontal stripes and as concentric rings,
// and a full-square fill, on [-1, 1] x [-1, 1] under the caller's target,
// projection and blending.
#include <cstdint>

#include "lightmaps/bands.hpp"
#include "lightmaps/immediate.hpp"

namespace quill::lightmaps {

// The cut band lists, each made once: the cool bands plain and with every
// second band at 0.4 of its colour; the warm bands plain and with every
// second band black.
const Bands& plainCoolStripes();
const Bands& alternatingCoolStripes();
const Bands& plainWarmRings();
const Bands& alternatingWarmRings();

// One solid quad per band: [u, v] of the unit range becomes the stripe from
// y = -1 + 2u to y = -1 + 2v across the whole width.
void drawBands(const Bands& bands, Immediate& gl = immediateGl());

namespace detail {
// Horizontal stripes, or with x and y exchanged (upright) vertical ones.
void drawStripes(const Bands& bands, bool upright, Immediate& gl);
}  // namespace detail

// The cool stripes (alternating or plain) scrolled by the offset.
void drawScrolledBands(bool alternate, float offset, Immediate& gl = immediateGl());

// One quad of a ring, between begin(GL_QUADS) and end: inner radius at a0,
// inner at a1, outer at a1, outer at a0 (angles in radians).
void ringSegment(float inner, float outer, float a0, float a1, Immediate& gl);

// The quads of a ring on [u, v]: 16 plus 20.48 per unit of mean circumference,
// rounded down.
std::int32_t ringSegmentCount(float u, float v);

// The warm bands (alternating or plain) scrolled by the offset, each as a
// ring from radius u * sqrt 2 to v * sqrt 2, with the given alpha.
void drawRings(bool alternate, float offset, float alpha, Immediate& gl = immediateGl());

// One quad over the whole square in the colour, texturing off.
void fillScreen(Rgb colour, Immediate& gl = immediateGl());

}  // namespace quill::lightmaps
