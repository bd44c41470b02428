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
  // (p, q, c, d); p is not used.
  const std::array<float, 4> n = noiseQuadsFrom53()[static_cast<std::size_t>(k)];
  const float q = n[1], c = n[2], d = n[3];
  const float kf = static_cast<float>(k);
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
      const float a0 = twoPi<float>() * (0.125f + static_cast<float>(k) / 4.0f);
      const float a1 = twoPi<float>() * (0.125f + static_cast<float>(k + 1) / 4.0f);
      ringSegment(r1, r2, a0, a1, gl);
    }
    gl.end();
  }
}

Bands squareRingBands(bool alternate, float offset) {
  const float shift = 0.15f * offset;
  const LazySeq<ColorBand> bands = bandsFromWidths(
      std::views::iota(std::int64_t{0}) |
      std::views::transform([shift](std::int64_t k) { return ringBand(k, shift); }));
  return alternate ? visibleBands(scaleOddBands(0.15f, bands)) : visibleBands(bands);
}

void drawSquareRingPattern(bool alternate, float offset, Immediate& gl) {
  drawSquareRings(scrollIt(offset, squareRingBands(alternate, offset)), gl);
}

}  // namespace quill::lightmaps
