#pragma once
// The six named ways a mesh could be drawn, in order, with the enumeration
// operations. Stepping past either end, or asking for a position outside
// 0..5, is a fatal error (MessageError) that names the type.
#include <cstdint>
#include <vector>

namespace quill::state {

enum class RenderingStyle {
  Wireframe,
  Flatshading,
  CameraLight,
  Textured,
  WithShadows,
  FullDemoStyle,
};

int renderingStylePosition(RenderingStyle style);
RenderingStyle renderingStyleAt(std::int64_t position);
RenderingStyle nextRenderingStyle(RenderingStyle style);
RenderingStyle previousRenderingStyle(RenderingStyle style);

// x up to FullDemoStyle.
std::vector<RenderingStyle> renderingStylesFrom(RenderingStyle x);
// Positions x to y; empty when y is before x.
std::vector<RenderingStyle> renderingStylesFromTo(RenderingStyle x, RenderingStyle y);

// The progression x, y, ... with step position(y) - position(x), bounded by
// the last value when y is not before x, else by the first. With x == y the
// step is 0 and the progression never ends, so it is produced lazily:
// `next()` gives the following value until the bound is passed (then done()).
class RenderingStyleProgression {
 public:
  RenderingStyleProgression(int first, int step, int bound)
      : position_(first), step_(step), bound_(bound) {}
  bool done() const { return step_ >= 0 ? position_ > bound_ : position_ < bound_; }
  RenderingStyle next();
  // Up to `limit` values: all of a finite progression when limit is large enough.
  std::vector<RenderingStyle> take(std::size_t limit);

 private:
  int position_;
  int step_;
  int bound_;
};

RenderingStyleProgression renderingStylesFromThen(RenderingStyle x, RenderingStyle y);
RenderingStyleProgression renderingStylesFromThenTo(RenderingStyle x, RenderingStyle y,
                                                    RenderingStyle z);

}  // namespace quill::state
