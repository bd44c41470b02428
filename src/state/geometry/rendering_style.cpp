/*
 * Maps the rendering styles to and from their positions 0 to 5 and builds stepped sequences of
 * them. Every conversion from a position goes through renderingStyleAt, which rejects a position
 * outside that range. The progression class steps a position and checks it against a bound before
 * it yields each value.
 */
#include "state/geometry/rendering_style.hpp"

#include <string>

#include "util/errors.hpp"

namespace quill::state {
namespace {

// The position of FullDemoStyle, which must match the enumeration.
constexpr int lastPosition = 5;

}  // namespace

int renderingStylePosition(RenderingStyle style) { return static_cast<int>(style); }

RenderingStyle renderingStyleAt(std::int64_t position) {
  if (position < 0 || position > lastPosition) {
    throw MessageError("toEnum{RenderingStyle}: tag (" + std::to_string(position) +
                       ") is outside of enumeration's range (0,5)");
  }
  return static_cast<RenderingStyle>(position);
}

RenderingStyle nextRenderingStyle(RenderingStyle style) {
  // This explicit check gives the succ message instead of renderingStyleAt's range message.
  if (style == RenderingStyle::FullDemoStyle) {
    throw MessageError("succ{RenderingStyle}: tried to take `succ' of last tag in enumeration");
  }
  return renderingStyleAt(renderingStylePosition(style) + 1);
}

RenderingStyle previousRenderingStyle(RenderingStyle style) {
  if (style == RenderingStyle::Wireframe) {
    throw MessageError("pred{RenderingStyle}: tried to take `pred' of first tag in enumeration");
  }
  return renderingStyleAt(renderingStylePosition(style) - 1);
}

std::vector<RenderingStyle> renderingStylesFrom(RenderingStyle x) {
  return renderingStylesFromTo(x, RenderingStyle::FullDemoStyle);
}

std::vector<RenderingStyle> renderingStylesFromTo(RenderingStyle x, RenderingStyle y) {
  // With step 1 the cap of six values only acts as a bound, and a y before x makes done() true at
  // once, giving an empty list.
  return RenderingStyleProgression(renderingStylePosition(x), 1, renderingStylePosition(y))
      .take(lastPosition + 1);
}

RenderingStyle RenderingStyleProgression::next() {
  if (done()) throw MessageError("RenderingStyle progression: no value left");
  const RenderingStyle value = renderingStyleAt(position_);
  position_ += step_;
  return value;
}

std::vector<RenderingStyle> RenderingStyleProgression::take(std::size_t limit) {
  std::vector<RenderingStyle> out;
  while (out.size() < limit && !done()) out.push_back(next());
  return out;
}

RenderingStyleProgression renderingStylesFromThen(RenderingStyle x, RenderingStyle y) {
  const int px = renderingStylePosition(x), py = renderingStylePosition(y);
  // Example: Flatshading then Textured gives step 2 bounded by 5, so positions 1, 3, 5, and then 7
  // ends it. Textured then Flatshading gives step -2 bounded by 0, so 3, 1, and then -1 ends it.
  return RenderingStyleProgression(px, py - px, py >= px ? lastPosition : 0);
}

RenderingStyleProgression renderingStylesFromThenTo(RenderingStyle x, RenderingStyle y,
                                                    RenderingStyle z) {
  const int px = renderingStylePosition(x);
  return RenderingStyleProgression(px, renderingStylePosition(y) - px, renderingStylePosition(z));
}

}  // namespace quill::state
