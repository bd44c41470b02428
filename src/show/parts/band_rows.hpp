#pragma once
// The per-row values of the scrolling band layer as a pure function of the
// band lines, the frame's offsets and random-walk steps, the time and the
// height. A row value is (bend, three channel values); the line texture keeps
// only the fractional part of each.
#include <span>
#include <vector>

#include "show/parts/bands.hpp"
#include "util/vec.hpp"

namespace quill::show {

// Far beyond every row position, so the row walk never runs out of bands.
inline constexpr BandEntry closingBand{999.0f, 0.0f, zeroColorMod};

// Each line scrolled to time t (ms) plus its offsets, stably sorted by position.
// Lines and offsets are paired in order; extra ones on either side are unused.
std::vector<BandEntry> sortedBandEntries(float t, std::span<const HLine> lines,
                                         std::span<const BandJitter> jitters);

// The bands the rows walk through: the entry current before the first band
// (position 0, the last band's bend and channels), then every band with the
// bends summed from the seed up to it, then closingBand.
struct BandRun {
  BandEntry seed;
  std::vector<BandEntry> bands;
};
BandRun runningBends(std::span<const BandEntry> sorted);

// Row i of h (at i / h) takes the last band whose position is not above it,
// or the seed; nothing for h <= 0.
std::vector<Vec4> walkRows(const BandRun& run, int h);

// Smoothed along the rows, plus the running sum of the walk steps; as many
// rows as have both a walked row and a step (all h when given h steps).
std::vector<Vec4> bendRowColours(float t, std::span<const HLine> lines, std::span<const BandJitter> jitters,
                                 std::span<const Vec4> steps, int h);

}  // namespace quill::show
