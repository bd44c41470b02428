/*
 * Builds two endless noise band sequences and takes their visible cut lists through
 * visibleBandsOnce. It draws the warm list as horizontal stripes and the cyan list as vertical
 * stripes added on top, with both layers scrolled by one offset.
 */
#include "lightmaps/crossed_bands.hpp"

#include <numbers>

#include "lightmaps/scroll.hpp"
#include "lightmaps/stripes.hpp"

namespace quill::lightmaps {
namespace {

constexpr float radiansToDegrees = 57.29578f;
constexpr float sqrt2 = std::numbers::sqrt2_v<float>;
constexpr float darkening = 0.2f;

}  // namespace

const LazySeq<ColorBand>& crossWarmBands() {
  // A function-local static is built on the first call and shared by every later caller, so the
  // elements the sequence has made are kept between frames.
  static const LazySeq<ColorBand> bands = noiseBands({0.01f, 0.04f, 0.1f, 0.6f});
  return bands;
}

const LazySeq<ColorBand>& crossCyanBands() {
  static const LazySeq<ColorBand> bands = noiseBands({0.01f, 0.04f, 0.5f, 0.6f});
  return bands;
}

const Bands& crossWarmVisible(bool dark) { return visibleBandsOnce<crossWarmBands, darkening>(dark); }
const Bands& crossCyanVisible(bool dark) { return visibleBandsOnce<crossCyanBands, darkening>(dark); }

void drawVerticalBands(const Bands& bands, Immediate& gl) { detail::drawStripes(bands, true, gl); }

void drawCrossedBands(bool dark, float offset, float angle, Immediate& gl) {
  drawBands(scrollIt(offset, crossWarmVisible(dark)), gl);
  gl.enable(GL_BLEND);
  gl.blendFunc(GL_ONE, GL_ONE);
  gl.matrixMode(GL_MODELVIEW);
  // The rotation takes degrees. Scaling by sqrt 2 makes the rotated unit square cover the whole
  // viewport square at any angle, so the turned stripes leave no bare corners.
  gl.rotate(angle * radiansToDegrees, 0.0f, 0.0f, 1.0f);
  gl.scale(sqrt2, sqrt2, sqrt2);
  drawVerticalBands(scrollIt(offset, crossCyanVisible(dark)), gl);
  gl.disable(GL_BLEND);
}

}  // namespace quill::lightmaps
