#pragma once
// The kaleidoscope's geometry on the CPU: a fan of 2n triangles around the
// view's centre, every one showing the same triangular cut-out of a photo,
// neighbours mirrored so that shared edges carry the same texture coordinate.
#include <cstdint>
#include <vector>

#include "util/vec.hpp"

namespace quill::show {

// What one call reads from the recordings and integrators.
struct RotorControls {
  float delta;    // "delta" controller 13: cut-out size
  double spin;    // first "rotspeed" value
  double wander;  // second "rotspeed" value
  double turn;    // "innerrotspeed" value
};

// Texture coordinates of the cut-out's corners A, B, C.
struct RotorCutout {
  Vec2 tA, tB, tC;
};

struct RotorVertex {
  Vec2 tex;
  Vec2 pos;
};

inline constexpr float rotorRimRadius = 1.5f;

// The cut-out for a spin angle theta, a scale and a wander position.
RotorCutout rotorCutout(float theta, float scale, Vec2 pos);
RotorCutout rotorCutoutFor(const RotorControls& controls);
// The fan's first edge angle and the angular width of one sector.
float rotorStartAngle(const RotorControls& controls);
float rotorSectorWidth(int sectorPairs);

// Triangles in the fan: 2n, none for n <= 0 (64-bit, so any int n is defined).
std::int64_t rotorTriangleCount(int sectorPairs);

// Calls emit(vertex) three times per triangle, in drawing order.
template <class Emit>
void forEachRotorVertex(const RotorControls& controls, int sectorPairs, Emit&& emit);

std::vector<RotorVertex> rotorFan(const RotorControls& controls, int sectorPairs);

// Vertex i of triangle `index` for a given start angle, sector width and cut-out.
void rotorTriangle(const RotorCutout& cut, float start, float width, std::int64_t index, RotorVertex out[3]);

template <class Emit>
void forEachRotorVertex(const RotorControls& controls, int sectorPairs, Emit&& emit) {
  const RotorCutout cut = rotorCutoutFor(controls);
  const float start = rotorStartAngle(controls);
  const float width = rotorSectorWidth(sectorPairs);
  const std::int64_t count = rotorTriangleCount(sectorPairs);
  RotorVertex triangle[3];
  for (std::int64_t i = 0; i < count; ++i) {
    rotorTriangle(cut, start, width, i, triangle);
    for (const RotorVertex& v : triangle) emit(v);
  }
}

}  // namespace quill::show
