#pragma once
// The drifting bands of the scrolling band layer: the fixed set of band lines
// drawn once per process, the small offsets drawn afresh for every band on
// every frame, and the two steps the layer sorts and sums them with. Every
// draw comes from the general-purpose generator (fixed seed), so a run repeats.
#include <array>
#include <compare>

#include "show/effects.hpp"

namespace quill::show {

inline constexpr int bandCount = 20;

// A band's per-frame offsets: position, bend and channel values. The layer's
// band entries have the same shape: position, bend and channel values.
struct BandJitter {
  float position;
  float bend;
  ColorMod colorMod;
  bool operator==(const BandJitter&) const = default;
};
using BandEntry = BandJitter;

// Field by field.
ColorMod operator+(ColorMod a, ColorMod b);

// The band line made of six uniform draws u1..u6 in [0, 1]:
// speed 0.5 - u1^2, phase u2, bend 0.3 * signed square of 2 (u3 - 0.5),
// channels (0.3 + 0.9 u4, 0.5 (u5 - 0.5), 0.4 + 0.6 u6).
HLine hLineFromDraws(const std::array<float, 6>& u);
// The offsets made of five draws o1..o5: (o1, 2 o2, (o3, o4, o5)).
BandJitter bandJitterFromDraws(const std::array<float, 5>& o);

// One draw, uniform in [-0.003, 0.003].
float randomSmallOffset();
// Six draws in [0, 1], in order.
HLine randomHLine();
// Five small offsets, in order.
BandJitter randomBandJitter();

// Twenty lines, drawn on first use (120 draws) and the same ever after.
const std::array<HLine, bandCount>& bandLines();

// By position only; a NaN position counts as greater than every number and
// equal to another NaN, so a stable sort puts NaNs last in their own order.
std::weak_ordering compareBandPosition(const BandEntry& a, const BandEntry& b);
// next's position and channels with previous's bend added to next's.
BandEntry accumulateBend(const BandEntry& previous, const BandEntry& next);

}  // namespace quill::show
