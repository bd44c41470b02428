#pragma once
// Window size, the 16:10 design area that fits inside it, and the viewports
// built on that area. Every call reads the current window size; nothing is
// cached, so a reshape takes effect with the next call.
#include <GL/gl.h>

#include <utility>

#include "framework/design_aspect.hpp"
#include "util/cell.hpp"

namespace quill::fw {

template <class T>
struct Extent {
  T width{};
  T height{};
  bool operator==(const Extent&) const = default;
};
using PixelSize = Extent<int>;

Cell<PixelSize>& windowSizeVar();

// The largest 16:10 area inside a window of that size; ties round to even.
// A window without area (a side <= 0) gives (0, 0).
PixelSize designResolutionFor(PixelSize window);
// Lower-left corner of `inner` centred in `outer`, rounding towards minus
// infinity.
std::pair<int, int> centredOffset(PixelSize outer, PixelSize inner);
// Width over height; the design aspect for a window of no height.
double windowAspectFor(PixelSize window);

template <class T = int>
Extent<T> designResolution() {
  const PixelSize r = designResolutionFor(windowSizeVar().read());
  return {static_cast<T>(r.width), static_cast<T>(r.height)};
}

template <class T = int, class A = double>
std::pair<Extent<T>, A> designResolutionAndAspect() {
  return {designResolution<T>(), designAspect<A>()};
}

template <class T = double>
T windowAspect() {
  return static_cast<T>(windowAspectFor(windowSizeVar().read()));
}

void setCentredViewport(int areaWidth, int areaHeight);
void setCentredViewport(PixelSize area);
void setWindowViewport();
void setOffscreenViewport();
void setFullWindowViewport();
void setLetterboxScissor();
void disableScissor();

}  // namespace quill::fw
