#pragma once
// The kaleidoscope's geometry on the CPU: a fan of 2n triangles around the
// view's centre, every one showing the same triangular cut-out of a photo,
// neighbours mirrored so that shared edges carry the same texture coordinate.
#include <concepts>
#include <cstdint>
#include <type_traits>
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

// A sector-pair count of any standard integer type except bool.
template <class I>
concept SectorPairCount = std::integral<I> && !std::same_as<std::remove_cv_t<I>, bool> && sizeof(I) <= sizeof(std::int64_t);

// Sector counts and indices: wide enough for 2n of every count type, so that
// no type wraps (2n of a 64-bit n needs 65 bits; an unsigned 0 has no 2n - 1).
using SectorIndex = __int128;

// The cut-out for a spin angle theta, a scale and a wander position.
RotorCutout rotorCutout(float theta, float scale, Vec2 pos);
RotorCutout rotorCutoutFor(const RotorControls& controls);
// The fan's first edge angle.
float rotorStartAngle(const RotorControls& controls);

// Triangles in the fan: 2n, none for n <= 0.
template <SectorPairCount I>
SectorIndex rotorTriangleCount(I sectorPairs) {
  return sectorPairs > I{0} ? 2 * static_cast<SectorIndex>(sectorPairs) : 0;
}

// The angular width of one sector: 2 pi over 2n converted to float.
float rotorSectorWidthOf(SectorIndex sectors);
template <SectorPairCount I>
float rotorSectorWidth(I sectorPairs) {
  return rotorSectorWidthOf(2 * static_cast<SectorIndex>(sectorPairs));
}

// The three vertices of triangle `index` for a start angle, sector width and cut-out.
void rotorTriangle(const RotorCutout& cut, float start, float width, SectorIndex index, RotorVertex out[3]);

// Calls emit(vertex) three times per triangle, in drawing order.
template <SectorPairCount I, class Emit>
void forEachRotorVertex(const RotorControls& controls, I sectorPairs, Emit&& emit) {
  const RotorCutout cut = rotorCutoutFor(controls);
  const float start = rotorStartAngle(controls);
  const float width = rotorSectorWidth(sectorPairs);
  const SectorIndex count = rotorTriangleCount(sectorPairs);
  RotorVertex triangle[3];
  for (SectorIndex i = 0; i < count; ++i) {
    rotorTriangle(cut, start, width, i, triangle);
    for (const RotorVertex& v : triangle) emit(v);
  }
}

template <SectorPairCount I>
std::vector<RotorVertex> rotorFan(const RotorControls& controls, I sectorPairs) {
  std::vector<RotorVertex> out;
  forEachRotorVertex(controls, sectorPairs, [&out](const RotorVertex& v) { out.push_back(v); });
  return out;
}

}  // namespace quill::show
