#include "compositions.hpp"

namespace texgen {
namespace {

// Strokes laid in lanes `lane` texels wide, one per stretch of `length`
// texels of a lane, where `presence` of the stretches carry one.
struct StrokeLayer {
  float lane, length, rMin, rMax, presence;
  std::uint32_t salt;
};

struct Stroke {
  float distance;  // signed, in texels
  float along;     // position along the stroke
  float tone;      // -1 dark to 1 light
};

// u runs along the strokes and v across them.
Stroke strokeAt(float u, float v, const StrokeLayer& layer, std::uint32_t seed) {
  seed += layer.salt;
  const int k = static_cast<int>(std::floor(v / layer.lane));
  const float across = v - (static_cast<float>(k) + 0.5f) * layer.lane;
  const float shifted = u + layer.length * lattice(k, 0, seed);
  const int m = static_cast<int>(std::floor(shifted / layer.length));
  const float local = shifted - static_cast<float>(m) * layer.length;
  if (lattice(k, m, seed + 1) >= layer.presence) return {1e9f, 0, 0};
  const float r = layer.rMin + (layer.rMax - layer.rMin) * lattice(k, m, seed + 2);
  // Kept far enough inside the lane and the stretch that the soft rim ends
  // before their borders.
  constexpr float margin = 2.5f;
  const float room = std::max(0.0f, 0.5f * layer.lane - r - margin);
  const float centre = (2.0f * lattice(k, m, seed + 3) - 1.0f) * room;
  const float usable = layer.length - 2.0f * margin;
  const float span = std::max(2.0f * r, usable * (0.5f + 0.5f * lattice(k, m, seed + 4)));
  const float start = margin + (usable - span) * lattice(k, m, seed + 5);
  const float from = start + r, to = start + span - r;
  const float nearest = std::clamp(local, from, to);
  return {std::hypot(local - nearest, across - centre) - r, local - from, 2.0f * lattice(k, m, seed + 6) - 1.0f};
}

}  // namespace

Rgb streaks(const Photo& photo, float x, float y) {
  constexpr float angle = 0.55f;  // the strokes rise to the right
  const float ca = std::cos(angle), sa = std::sin(angle);
  const float u = x * ca + y * sa, v = -x * sa + y * ca;
  // Ground: fibres twenty times longer than wide, in drifts of the two hues.
  const float fibre = fbm(u / 60.0f, v / 6.0f, photo.seed, 2);
  const float drift = smoothstep(0.4f, 0.65f, fbm(x / 110.0f, y / 110.0f, photo.seed + 7));
  Rgb c = mix(photo.dominant, photo.second, drift) * (0.35f + 0.6f * fibre);
  const StrokeLayer layers[] = {
      {9.0f, 70.0f, 1.2f, 2.3f, 0.7f, 100},
      {24.0f, 150.0f, 3.5f, 8.0f, 0.75f, 200},
  };
  for (const StrokeLayer& layer : layers) {
    const Stroke s = strokeAt(u, v, layer, photo.seed);
    if (s.distance > 3.0f) continue;
    // Bristle lines run along the stroke.
    const float bristle = fbm(s.along / 40.0f, v / 5.0f, photo.seed + 11, 2);
    const Rgb base = mix(photo.dominant, photo.second, 0.5f + 0.5f * s.tone * drift);
    const Rgb paint = (s.tone > 0 ? mix(base, Rgb{1, 1, 1}, 0.15f * s.tone) : base * (1.0f + 0.55f * s.tone)) *
                      (0.75f + 0.4f * bristle);
    c = mix(c, c * 0.35f, 0.7f * coverage(s.distance - 1.2f));  // a dark rim sets strokes apart
    c = mix(c, paint, coverage(s.distance));
  }
  return c;
}

}  // namespace texgen
