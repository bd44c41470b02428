/*
 * Derives the letterboxed design area from the window size held in windowSizeVar and sets GL
 * viewports and the scissor from it. designResolutionFor picks the largest area of the design
 * aspect that fits inside the window, centredOffset places that area, and the set functions
 * combine the two with glViewport. Every setter except setLetterboxScissor switches scissor
 * testing off. setLetterboxScissor keeps the viewport at the full window and instead clips drawing
 * to the centred area.
 */
#include "framework/viewport.hpp"

#include <cmath>

namespace quill::fw {
namespace {

// Nearest integer, ties to even; the inputs here never exceed the window side.
int roundHalfEven(double x) {
  const double r = std::nearbyint(x);  // default rounding mode: to nearest even
  return static_cast<int>(r);
}


}  // namespace

Cell<PixelSize>& windowSizeVar() {
  static Cell<PixelSize> c{"windowSizeVar"};
  return c;
}

PixelSize designResolutionFor(PixelSize window) {
  const int w = window.width;
  const int h = window.height;
  // A side of zero or less gives an empty area, which also keeps the division below away from a
  // zero height.
  if (w <= 0 || h <= 0) return {0, 0};
  const double a = static_cast<double>(w) / static_cast<double>(h);
  const double design = designAspect();
  // Wider than the design: keep the full height and narrow the width. With an aspect of 1.6, a
  // 1920×1080 window (ratio about 1.78) gives round(1080 × 1.6) = 1728, so the area is 1728×1080.
  if (a > design) return {roundHalfEven(h * design), h};
  // Narrower than the design: keep the full width. With an aspect of 1.6, a 1280×1024 window gives
  // 1280×800.
  if (a < design) return {w, roundHalfEven(w / design)};
  return {w, h};
}

std::pair<int, int> centredOffset(PixelSize outer, PixelSize inner) {
  // In 64 bits: the difference of two ints can overflow an int.
  const long long dx = static_cast<long long>(outer.width) - inner.width;
  const long long dy = static_cast<long long>(outer.height) - inner.height;
  auto half = [](long long d) {
    // For negative d this is floor(d / 2): d = -3 gives -((1 + 3) / 2) = -2, where plain d / 2
    // would truncate to -1. For d = 5 it gives 2.
    return static_cast<int>(d >= 0 ? d / 2 : -((1 - d) / 2));
  };
  return {half(dx), half(dy)};
}

double windowAspectFor(PixelSize window) {
  if (window.height == 0) return designAspect();
  return static_cast<double>(window.width) / static_cast<double>(window.height);
}

void setCentredViewport(int areaWidth, int areaHeight) {
  const PixelSize area{areaWidth, areaHeight};
  // The size being centred always comes from the window, not from the area argument, so centring
  // in another area still uses the window's design size.
  const PixelSize design = designResolutionFor(windowSizeVar().read());
  const auto [x, y] = centredOffset(area, design);
  glViewport(x, y, design.width, design.height);
  disableScissor();
}

void setCentredViewport(PixelSize area) { setCentredViewport(area.width, area.height); }

void setWindowViewport() { setCentredViewport(windowSizeVar().read()); }

void setOffscreenViewport() {
  const PixelSize design = designResolutionFor(windowSizeVar().read());
  // Same design size, but anchored at the lower-left corner with no centring offset.
  glViewport(0, 0, design.width, design.height);
  disableScissor();
}

void setFullWindowViewport() {
  const PixelSize window = windowSizeVar().read();
  glViewport(0, 0, window.width, window.height);
  disableScissor();
}

void setLetterboxScissor() {
  const PixelSize window = windowSizeVar().read();
  const PixelSize design = designResolutionFor(window);
  // The viewport spans the whole window, and the scissor then limits drawing and clears to the
  // centred design area.
  glViewport(0, 0, window.width, window.height);
  const auto [x, y] = centredOffset(window, design);
  glEnable(GL_SCISSOR_TEST);
  glScissor(x, y, design.width, design.height);
}

void disableScissor() { glDisable(GL_SCISSOR_TEST); }

}  // namespace quill::fw
