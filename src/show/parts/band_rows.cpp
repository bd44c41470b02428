/*
 * Computes the band layer's row values in four stages. Each line is scrolled and offset, then the
 * lines are stably sorted by position. Bends are summed along the sorted bands, and each row takes
 * the band it has reached. Finally the rows are smoothed and the running walk is added.
 */
#include "show/parts/band_rows.hpp"

#include <algorithm>

#include "show/support.hpp"

namespace quill::show {

namespace {

Vec4 rowValue(const BandEntry& band) {
  return {band.bend, band.colorMod.colorMod_g, band.colorMod.colorMod_b, band.colorMod.colorMod_a};
}

}  // namespace

std::vector<BandEntry> sortedBandEntries(float t, std::span<const HLine> lines,
                                         std::span<const BandJitter> jitters) {
  const std::size_t n = std::min(lines.size(), jitters.size());
  std::vector<BandEntry> entries;
  entries.reserve(n);
  for (std::size_t k = 0; k < n; ++k) {
    const HLine& line = lines[k];
    const BandJitter& o = jitters[k];
    entries.push_back({scrollOffset(t, line.hLine_speed, line.hLine_phase) + o.position,
                       line.hLine_bend + o.bend, o.colorMod + line.hLine_colorMod});
  }
  std::stable_sort(entries.begin(), entries.end(), [](const BandEntry& a, const BandEntry& b) {
    return compareBandPosition(a, b) < 0;
  });
  return entries;
}

BandRun runningBends(std::span<const BandEntry> sorted) {
  // With no bands every row stays on this zero seed, since the only band left is closingBand at
  // 999.
  BandRun run{{0.0f, 0.0f, zeroColorMod}, {}};
  // Rows before the first band take the last band's bend and channels, and the seed's bend also
  // starts the running sum.
  if (!sorted.empty()) run.seed = {0.0f, sorted.back().bend, sorted.back().colorMod};
  run.bands.reserve(sorted.size() + 1);
  BandEntry previous = run.seed;
  for (const BandEntry& entry : sorted) {
    previous = accumulateBend(previous, entry);
    run.bands.push_back(previous);
  }
  run.bands.push_back(closingBand);
  return run;
}

std::vector<Vec4> walkRows(const BandRun& run, int h) {
  std::vector<Vec4> rows;
  if (h <= 0) return rows;
  rows.reserve(static_cast<std::size_t>(h));
  const BandEntry* current = &run.seed;
  std::size_t next = 0;
  for (int i = 0; i < h; ++i) {
    // Example: h = 4 gives v = 0, 0.25, 0.5, 0.75, so a band at 0.3 is reached from row 2 on.
    const float v = static_cast<float>(i) / static_cast<float>(h);
    // "Not below" rather than "at or above": a NaN position is passed, not stuck on.
    while (next < run.bands.size() && !(v < run.bands[next].position)) current = &run.bands[next++];
    rows.push_back(rowValue(*current));
  }
  return rows;
}

std::vector<Vec4> bendRowColours(float t, std::span<const HLine> lines, std::span<const BandJitter> jitters,
                                 std::span<const Vec4> steps, int h) {
  const std::vector<BandEntry> sorted = sortedBandEntries(t, lines, jitters);
  const std::vector<Vec4> walked = walkRows(runningBends(sorted), h);
  // Smoothing is given the first walked row as its start value.
  std::vector<Vec4> rows = walked.empty() ? walked : smoothColors(walked.front(), walked);
  // Fewer steps than rows drops the extra rows.
  rows.resize(std::min(rows.size(), steps.size()));
  Vec4 wander(0.0f);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // wander is a running sum, so row i gets steps 0..i added.
    wander += steps[i];
    rows[i] += wander;
  }
  return rows;
}

}  // namespace quill::show
