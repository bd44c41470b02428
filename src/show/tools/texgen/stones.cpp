#include "compositions.hpp"

namespace texgen {
namespace {

// Stones on a grid of `cell` texels, at most one a cell, where `presence` of
// the cells hold one. A stone with its shadowed halo stays inside its cell.
struct StoneLayer {
  float cell, rMin, rMax, presence;
  std::uint32_t salt;
};

struct Stone {
  float distance;  // signed, in texels
  float height;    // of the dome, 1 at its top
  float lit;       // -1 facing away from the light to 1 facing it
  int id;
};

constexpr float stretch = 0.2f;  // how far a stone departs from round

Stone stoneAt(float x, float y, const StoneLayer& layer, std::uint32_t seed) {
  seed += layer.salt;
  // Each layer's grid is shifted so that the grids do not line up.
  x += layer.cell * lattice(0, 0, seed);
  y += layer.cell * lattice(1, 0, seed);
  const int i = static_cast<int>(std::floor(x / layer.cell)), j = static_cast<int>(std::floor(y / layer.cell));
  if (lattice(i, j, seed + 1) >= layer.presence) return {1e9f, 0, 0, 0};
  // A stone, its halo and its soft edge end a texel before the cell's border.
  const float halo = 0.1f * layer.cell;
  const float largest = (0.5f * layer.cell - halo - 1.0f) / (1.0f + stretch);
  const float r = std::min(largest, layer.rMin + (layer.rMax - layer.rMin) * lattice(i, j, seed + 2));
  const float e = stretch * (2.0f * lattice(i, j, seed + 3) - 1.0f);
  const float a = r * (1.0f + e), b = r * (1.0f - e);
  const float room = std::max(0.0f, 0.5f * layer.cell - std::max(a, b) - halo - 1.0f);
  const float cx = (static_cast<float>(i) + 0.5f) * layer.cell + room * (2.0f * lattice(i, j, seed + 4) - 1.0f);
  const float cy = (static_cast<float>(j) + 0.5f) * layer.cell + room * (2.0f * lattice(i, j, seed + 5) - 1.0f);
  const float turn = twoPi * lattice(i, j, seed + 6);
  const float dx = x - cx, dy = y - cy;
  const float qx = (dx * std::cos(turn) + dy * std::sin(turn)) / a;
  const float qy = (-dx * std::sin(turn) + dy * std::cos(turn)) / b;
  const float k = std::max(1e-4f, std::hypot(qx, qy));
  // Distance to the ellipse to first order: its level k over the slope of k.
  const float slope = std::max(std::hypot(qx / a, qy / b) / k, 1.0f / std::max(a, b));
  // A rounded top that flattens to the rim, so the rim is not a second edge.
  const float height = std::max(0.0f, 1.0f - k * k);
  // Light from the upper left.
  const float lit = std::clamp((-0.6f * dx + 0.8f * dy) / r, -1.0f, 1.0f);
  return {(k - 1.0f) / slope, height, lit, i * 7919 + j * 104729 + static_cast<int>(layer.salt)};
}

}  // namespace

Rgb stones(const Photo& photo, float x, float y) {
  // Dark, mossy ground between the stones.
  const float moss = fbm(x / 8.0f, y / 8.0f, photo.seed, 2);
  Rgb c = mix(photo.dominant, photo.second, moss) * (0.35f + 0.45f * moss);
  // Small stones first: the larger ones lie over them.
  const StoneLayer layers[] = {
      {16.0f, 2.2f, 3.8f, 0.55f, 100},
      {16.0f, 2.2f, 3.8f, 0.55f, 150},
      {30.0f, 5.0f, 9.0f, 0.6f, 200},
      {30.0f, 5.0f, 9.0f, 0.6f, 250},
      {64.0f, 13.0f, 20.5f, 0.75f, 300},
  };
  for (const StoneLayer& layer : layers) {
    const Stone s = stoneAt(x, y, layer, photo.seed);
    const float halo = 0.1f * layer.cell;
    if (s.distance > halo + 1.0f) continue;
    const float tint = lattice(s.id, 1, photo.seed);
    const float grain = fbm(x / 5.0f, y / 5.0f, photo.seed + static_cast<std::uint32_t>(s.id), 2);
    const float shade = (0.5f + 0.3f * s.height + 0.2f * s.lit) * (0.7f + 0.4f * lattice(s.id, 2, photo.seed));
    const Rgb stone = mix(photo.dominant, photo.second, tint) * (shade * (0.85f + 0.3f * grain));
    c = mix(c, c * 0.3f, 1.0f - smoothstep(-0.5f, halo, s.distance));  // the shadow it casts around it
    c = mix(c, stone, coverage(s.distance));
  }
  return c;
}

}  // namespace texgen
