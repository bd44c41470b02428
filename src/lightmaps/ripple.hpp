#pragma once
// The ripple grid: 47 x 47 squares in fixed orange-to-yellow noise colours
// whose sizes swell and shrink in circular waves running in towards the
// centre as the phase advances.
#include <array>
#include <cstddef>
#include <cstdint>
#include <ranges>
#include <utility>
#include <vector>

#include "lightmaps/colour.hpp"
#include "lightmaps/immediate.hpp"
#include "lightmaps/lazy_seq.hpp"

namespace quill::lightmaps {

// The palette colour of a noise triple (a, b, c): HSL (fracPart(0.15 +
// (a - 0.5) * 0.2), 0.4 + 0.6 b, 0.1 + 0.8 c).
Rgb rippleColour(const std::array<float, 3>& triple);

// The colours of the first n triples (fewer when the triples end first).
template <std::ranges::input_range R>
std::vector<Rgb> takeNoiseColours(R&& triples, std::size_t n) {
  return takeToVector(std::forward<R>(triples) | std::views::transform(rippleColour), n);
}

// 2209 colours from the noise triples (v[3k], v[3k + 1], v[3k + 2]); made once.
const std::vector<Rgb>& ripplePalette();

// 0.6 + 0.4 sin(d * 19/23 + phase), d the distance of (i, j) from (23, 23).
float rippleSize(std::int32_t i, std::int32_t j, float phase);

// Cell (i, j) in palette colour 47 i + j with the ripple size.
void drawRippleGrid(float phase, Immediate& gl = immediateGl());

}  // namespace quill::lightmaps
