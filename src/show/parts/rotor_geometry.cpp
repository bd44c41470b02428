/*
 * Computes the kaleidoscope's triangles. rotorCutoutFor turns the controls into a texture-space
 * triangle, and rotorStartAngle gives the fan's first edge. rotorTriangle places a triangle
 * between start + index * width and the next edge, with the cut-out's corner C at the centre.
 * Swapping corners A and B between even and odd triangles mirrors neighbours, so each shared rim
 * edge gets the same texture coordinate.
 */
#include "show/parts/rotor_geometry.hpp"

#include <cmath>

#include "util/numbers.hpp"

namespace quill::show {

namespace {

constexpr Vec2 cornerA{-0.15f, -0.35f};
constexpr Vec2 cornerB{0.15f, -0.35f};
constexpr Vec2 cornerC{0.0f, 0.6f};

// P turned counter-clockwise by theta, scaled, moved, then mapped from the
// -1..1 plane into the quarter of texture space around (0.25, 0.25).
Vec2 cornerTexture(Vec2 p, float cosT, float sinT, float scale, Vec2 pos) {
  const Vec2 q{p.x * cosT - p.y * sinT, p.x * sinT + p.y * cosT};
  // With scale 1, no turn and pos 0, corner C (0, 0.6) maps to (0.25, 0.4): 0.5 * (0.5 * 0.6 +
  // 0.5) = 0.4.
  return 0.5f * (0.5f * (scale * q + pos) + 0.5f);
}

}  // namespace

RotorCutout rotorCutout(float theta, float scale, Vec2 pos) {
  const float c = std::cos(theta), s = std::sin(theta);
  return {cornerTexture(cornerA, c, s, scale, pos), cornerTexture(cornerB, c, s, scale, pos),
          cornerTexture(cornerC, c, s, scale, pos)};
}

RotorCutout rotorCutoutFor(const RotorControls& k) {
  const float theta = 7.0f * static_cast<float>(k.spin);
  const float scale = 1.0f + k.delta;
  const float wander = static_cast<float>(k.wander);
  // The two periods differ (3.17 and 2.39), so pos traces a Lissajous path within ±0.25 on each
  // axis.
  const Vec2 pos{0.25f * std::cos(7.0f * wander / 3.17f), 0.25f * std::sin(7.0f * wander / 2.39f)};
  return rotorCutout(theta, scale, pos);
}

float rotorStartAngle(const RotorControls& k) { return -(8.0f * static_cast<float>(k.turn)); }

// For 7 pairs this is 14 sectors of 2 pi / 14, about 0.449 rad each.
float rotorSectorWidthOf(SectorIndex sectors) { return twoPi<float>() / static_cast<float>(sectors); }

void rotorTriangle(const RotorCutout& cut, float start, float width, SectorIndex index, RotorVertex out[3]) {
  const float a = start + width * static_cast<float>(index);
  const float b = a + width;
  const Vec2 rimA{rotorRimRadius * std::cos(a), rotorRimRadius * std::sin(a)};
  const Vec2 rimB{rotorRimRadius * std::cos(b), rotorRimRadius * std::sin(b)};
  // Triangle 0 ends its rim with A, and triangle 1 starts its rim with A at the same angle, so the
  // shared edge carries matching coordinates.
  const bool even = index % 2 == 0;
  out[0] = {cut.tC, {0.0f, 0.0f}};
  out[1] = {even ? cut.tB : cut.tA, rimA};
  out[2] = {even ? cut.tA : cut.tB, rimB};
}

}  // namespace quill::show
