#include "patterns.hpp"

namespace texgen {
namespace {

// Signed distance from y to the nearest copy of c, wrapped into [-0.5, 0.5).
float wrappedDistance(float y, float c) {
  const float d = y - c;
  return d - std::floor(d + 0.5f);
}

struct Ribbon {
  float offset, amplitude;
  int waves;  // whole periods across the tile
  float phase, width, hue;
};

const Ribbon ribbons[] = {
    {0.1f, 0.08f, 1, 0.0f, 0.05f, 0.0f},
    {0.35f, 0.12f, 2, 0.3f, 0.035f, 0.33f},
    {0.6f, 0.06f, 3, 0.7f, 0.045f, 0.62f},
    {0.82f, 0.1f, 1, 0.55f, 0.03f, 0.83f},
};

// A bright line: 1 on the crest of each period of the phase, narrow.
float line(float phase) {
  const float c = 0.5f + 0.5f * std::cos(twoPi * phase);
  const float c2 = c * c, c4 = c2 * c2;
  return c4 * c4 * c2;
}

}  // namespace

Rgb szinesPixel(float x, float y) {
  Rgb sum{0, 0, 0};
  for (const Ribbon& r : ribbons) {
    const float centre = r.offset + r.amplitude * std::sin(twoPi * (static_cast<float>(r.waves) * x + r.phase));
    const float d = std::fabs(wrappedDistance(y, centre)) / r.width;
    const float body = 1.0f - smoothstep(0.55f, 1.0f, d);
    if (body <= 0.0f) continue;
    const float hue = r.hue + 0.06f * std::sin(twoPi * (x + r.phase));
    // A bright core that goes a little towards white.
    sum = sum + mix(hsv(hue, 1.0f, 1.0f), Rgb{1, 1, 1}, 0.25f * (1.0f - smoothstep(0.0f, 0.3f, d))) * body;
  }
  return {std::min(sum.r, 1.0f), std::min(sum.g, 1.0f), std::min(sum.b, 1.0f)};
}

Rgb moirePixel(float x, float y) {
  const float v = std::min(1.0f, 0.6f * (line(40 * x + 3 * y) + line(40 * x - 2 * y)));
  return {0.85f * v, 0.92f * v, v};
}

}  // namespace texgen
