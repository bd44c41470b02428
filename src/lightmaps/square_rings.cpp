/*
 * Builds and draws the square-ring pattern: squareRingBands lays noise-coloured bands of width 0.1
 * outward from 0 through nextBand until one no longer starts before 1, scrollIt moves them by the
 * offset, and drawSquareRings turns each into a square frame. One offset drives both the hue shift
 * and the scroll.
 */
#include "lightmaps/square_rings.hpp"

#include <cmath>
#include <cstdint>

#include "lightmaps/scroll.hpp"
#include "lightmaps/stripes.hpp"
#include "state/misc.hpp"
#include "util/numbers.hpp"

namespace quill::lightmaps {
namespace {

constexpr float cornerScale = 1.4142f;
constexpr float inset = 0.01f;
constexpr float bandWidth = 0.1f;

BandWidth ringBand(std::int64_t k, float shift) {
  // From the noise quadruple v[53 + 4k] ... v[56 + 4k]; its first value is
  // not used.
  const std::int64_t base = 53 + 4 * k;
  const float q = noiseValue(base + 1), c = noiseValue(base + 2), d = noiseValue(base + 3);
  const float kf = static_cast<float>(k);
  // Example with q = 0.5 and offset 2 (shift 0.3): k = 1 gives h = 1.0 and hue 0.0; k = 0 gives h
  // = 0.9, and because k is even 0.3 is added, so its hue is 0.2.
  const float h = ((0.6f + (q - 0.5f) * 0.15f) + shift) + 0.1f * kf;
  const float hue = k % 2 == 0 ? state::fracPart(h + 0.3f) : state::fracPart(h);
  return {bandWidth, hslToRgb({hue, 0.4f + 0.4f * c, 0.1f + 0.8f * d})};
}

}  // namespace

void drawSquareRings(const Bands& bands, Immediate& gl) {
  for (const ColorBand& band : bands) {
    gl.color3(band.colour.r, band.colour.g, band.colour.b);
    const float r1 = cornerScale * band.start + inset;
    const float r2 = cornerScale * band.end - inset;
    gl.begin(GL_QUADS);
    for (int k = 0; k < 4; ++k) {
      // Starting at an eighth turn puts the quad corners on the diagonals, so each band becomes a
      // square whose corners lie at radius r; band end 1.0 reaches 1.4042, just inside the
      // square's corners at 1.4142.
      const float a0 = twoPi<float>() * (0.125f + static_cast<float>(k) / 4.0f);
      const float a1 = twoPi<float>() * (0.125f + static_cast<float>(k + 1) / 4.0f);
      ringSegment(r1, r2, a0, a1, gl);
    }
    gl.end();
  }
}

Bands squareRingBands(bool alternate, float offset) {
  const float shift = 0.15f * offset;
  Bands out;
  ColorBand last;  // the seed: only its end, 0.0, is read
  for (std::int64_t k = 0;; ++k) {
    last = nextBand(last, ringBand(k, shift));
    if (!startsBeforeOne(last)) return out;
    out.push_back(last);
    if (alternate && k % 2 == 1) out.back().colour = scaled(last.colour, 0.15f);
  }
}

void drawSquareRingPattern(bool alternate, float offset, Immediate& gl) {
  drawSquareRings(scrollIt(offset, squareRingBands(alternate, offset)), gl);
}

}  // namespace quill::lightmaps
