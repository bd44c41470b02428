/*
 * Draws band lists in two ways on the [-1, 1] square: as flat stripes through detail::drawStripes
 * and as annuli through drawRing, which tiles each band with ringSegment quads whose number, from
 * ringSegmentCount, grows with the ring's size. visibleBandsOnce cuts the four band lists once
 * from coolBands or warmBands, each family with its own shade for alternate bands, and the scroll
 * variants pass them through scrollIt before drawing. The ring angle runs a full turn in n equal
 * steps, so the polygon closes where it began.
 */
#include "lightmaps/stripes.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "lightmaps/scroll.hpp"
#include "util/float_to_int.hpp"
#include "util/numbers.hpp"

namespace quill::lightmaps {
namespace {

constexpr float sqrt2 = std::numbers::sqrt2_v<float>;
constexpr float pi512 = 512.0f * std::numbers::pi_v<float>;
// Every second band's colour is multiplied by these in the alternating lists.
constexpr float coolShade = 0.4f;
constexpr float warmShade = 0.0f;

void drawRing(const ColorBand& band, float alpha, Immediate& gl) {
  gl.color4(band.colour.r, band.colour.g, band.colour.b, alpha);
  // Scaling by sqrt 2 makes band end 1.0 reach the square's corners.
  const float ri = band.start * sqrt2;
  const float ro = band.end * sqrt2;
  const std::int32_t n = ringSegmentCount(band.start, band.end);
  const auto segments = static_cast<float>(n);
  gl.begin(GL_QUADS);
  for (std::int32_t k = 0; k < n; ++k) {
    const float a0 = twoPi<float>() * static_cast<float>(k) / segments;
    const float a1 = twoPi<float>() * static_cast<float>(k + 1) / segments;
    ringSegment(ri, ro, a0, a1, gl);
  }
  gl.end();
}

}  // namespace

const Bands& plainCoolStripes() { return visibleBandsOnce<coolBands, coolShade>(false); }
const Bands& alternatingCoolStripes() { return visibleBandsOnce<coolBands, coolShade>(true); }
const Bands& plainWarmRings() { return visibleBandsOnce<warmBands, warmShade>(false); }
const Bands& alternatingWarmRings() { return visibleBandsOnce<warmBands, warmShade>(true); }

namespace detail {

void drawStripes(const Bands& bands, bool upright, Immediate& gl) {
  for (const ColorBand& band : bands) {
    const float a0 = -1.0f + 2.0f * band.start;
    const float a1 = -1.0f + 2.0f * band.end;
    // The first argument spans the full -1 to 1 and the second takes the band's edges; upright
    // sends them to y and x instead of x and y.
    const auto vertex = [&](float across, float along) {
      if (upright)
        gl.vertex2(along, across);
      else
        gl.vertex2(across, along);
    };
    gl.color3(band.colour.r, band.colour.g, band.colour.b);
    gl.begin(GL_QUADS);
    vertex(-1.0f, a0);
    vertex(1.0f, a0);
    vertex(1.0f, a1);
    vertex(-1.0f, a1);
    gl.end();
  }
}

}  // namespace detail

void drawBands(const Bands& bands, Immediate& gl) { detail::drawStripes(bands, false, gl); }

void drawScrolledBands(bool alternate, float offset, Immediate& gl) {
  drawBands(scrollIt(offset, alternate ? alternatingCoolStripes() : plainCoolStripes()), gl);
}

// Emits four vertices with no begin or end, so callers wrap a whole ring in one GL_QUADS batch.
void ringSegment(float inner, float outer, float a0, float a1, Immediate& gl) {
  gl.vertex2(inner * std::cos(a0), inner * std::sin(a0));
  gl.vertex2(inner * std::cos(a1), inner * std::sin(a1));
  gl.vertex2(outer * std::cos(a1), outer * std::sin(a1));
  gl.vertex2(outer * std::cos(a0), outer * std::sin(a0));
}

std::int32_t ringSegmentCount(float u, float v) {
  // Example: u = 0.5 and v = 0.6 give pi 512 * 1.1 * sqrt 2 / 25 ≈ 100.09, so 100 + 16 = 116
  // quads; u = v = 0 still gives 16.
  const float meanCircumferenceSteps = pi512 * (u + v) * sqrt2 / 25.0f;
  // Saturated, so that no float gives an undefined conversion or sum.
  const std::int64_t n = std::int64_t{floorToInt32(meanCircumferenceSteps)} + 16;
  return static_cast<std::int32_t>(std::min<std::int64_t>(n, std::numeric_limits<std::int32_t>::max()));
}

void drawRings(bool alternate, float offset, float alpha, Immediate& gl) {
  for (const ColorBand& band : scrollIt(offset, alternate ? alternatingWarmRings() : plainWarmRings()))
    drawRing(band, alpha, gl);
}

void fillScreen(Rgb colour, Immediate& gl) {
  // Texturing goes off first so that a bound texture cannot modulate the flat colour; it stays off
  // afterwards.
  gl.disable(GL_TEXTURE_2D);
  gl.color3(colour.r, colour.g, colour.b);
  gl.begin(GL_QUADS);
  gl.vertex2(-1.0f, -1.0f);
  gl.vertex2(-1.0f, 1.0f);
  gl.vertex2(1.0f, 1.0f);
  gl.vertex2(1.0f, -1.0f);
  gl.end();
}

}  // namespace quill::lightmaps
