/*
 * Converts HSL colours with the hue in turns to RGB by the two-level CSS3 method, and builds the
 * generator's noise-driven HSL triples.
 */
#include "lightmaps/colour.hpp"

#include <cmath>

#include "state/misc.hpp"

namespace quill::lightmaps {
namespace {

// The channel rises linearly from m1 to m2 over the first sixth of a turn, holds m2 up to one
// half, and falls back to m1 by two thirds. For example, t = 0.1 gives m1 + 0.6 (m2 - m1).
float channel(float m1, float m2, float t) {
  t = state::fracPart(t);
  if (t < 1.0f / 6.0f) return m1 + (m2 - m1) * 6.0f * t;
  if (t < 0.5f) return m2;
  if (t < 2.0f / 3.0f) return m1 + (m2 - m1) * (2.0f / 3.0f - t) * 6.0f;
  return m1;
}

}  // namespace

Rgb scaled(Rgb c, float k) { return {c.r * k, c.g * k, c.b * k}; }

HslTurns noiseHsl(float hueBase, float lightnessBase, float a, float b, float c) {
  return {state::fracPart(hueBase + 0.2f * (a - 0.5f)), 0.4f + 0.6f * b, lightnessBase + 0.8f * c};
}

Rgb hslToRgb(HslTurns c) {
  const float s = state::saturate(c.s);
  const float l = state::saturate(c.l);
  const float m2 = l < 0.5f ? l * (1.0f + s) : l + s - l * s;
  const float m1 = 2.0f * l - m2;
  return {channel(m1, m2, c.h + 1.0f / 3.0f), channel(m1, m2, c.h), channel(m1, m2, c.h - 1.0f / 3.0f)};
}

}  // namespace quill::lightmaps
