/*
 * Checks on the CPU how the band layer turns its lines into per-row values, and where its quad
 * sits. Lines and their paired jitters become entries: each position is the phase moved by speed
 * over time, plus an offset, and the entries are sorted by position. runningBends seeds a run with
 * the last entry and sums bends along it. walkRows gives each of h rows, at i / h, the entry
 * current there. bendRowColours then smooths those rows and adds the steps. The walk helper stops
 * before smoothing and works at time 0, so its cases read band values directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "show/parts/band_layer.hpp"
#include "show/parts/band_rows.hpp"

namespace quill::show {
namespace {

// A band line that stands still at its phase.
HLine still(float phase, float bend, ColorMod m) { return {0.0f, phase, bend, m}; }
// A jitter that only shifts position; with 0 it leaves each entry exactly as its line gives it.
BandJitter offsetBy(float position) { return {position, 0.0f, zeroColorMod}; }

const ColorMod red{0.25f, 0.0f, 0.0f};
const ColorMod green{0.0f, 0.5f, 0.0f};
const ColorMod blue{0.0f, 0.0f, 0.75f};

// The value a row should carry: the summed bend, then the three colour-mod fields in order.
Vec4 row(float bend, ColorMod m) { return {bend, m.colorMod_g, m.colorMod_b, m.colorMod_a}; }

std::vector<Vec4> walk(const std::vector<HLine>& lines, const std::vector<BandJitter>& jitters, int h) {
  return walkRows(runningBends(sortedBandEntries(0.0f, lines, jitters)), h);
}

TEST(BandRows, EntriesScrollWithTimeAndAddTheirOffsets) {
  const std::vector<HLine> lines{{0.25f, 0.5f, 0.125f, red}, {-0.5f, 0.75f, -0.25f, green}};
  const std::vector<BandJitter> jitters{{0.002f, 0.004f, ColorMod{0.001f, 0.002f, 0.003f}},
                                        {-0.001f, 0.0f, zeroColorMod}};
  // At 8000 ms: 0.5 + 0.25 = 0.75 and 0.75 - 0.5 = 0.25, so the second sorts first.
  const std::vector<BandEntry> sorted = sortedBandEntries(8000.0f, lines, jitters);
  ASSERT_EQ(sorted.size(), 2u);
  EXPECT_FLOAT_EQ(sorted[0].position, 0.249f);
  EXPECT_EQ(sorted[0].bend, -0.25f);
  EXPECT_EQ(sorted[0].colorMod, green);
  EXPECT_FLOAT_EQ(sorted[1].position, 0.752f);
  EXPECT_FLOAT_EQ(sorted[1].bend, 0.129f);
  EXPECT_FLOAT_EQ(sorted[1].colorMod.colorMod_g, 0.251f);
  EXPECT_FLOAT_EQ(sorted[1].colorMod.colorMod_b, 0.002f);
  EXPECT_FLOAT_EQ(sorted[1].colorMod.colorMod_a, 0.003f);
}

// A NaN position (a NaN phase or offset) sorts after every number; the bend
// tells the lines apart, so the order among equal positions shows too.
TEST(BandRows, SortingPutsNaNPositionsLastAndKeepsTheOrderOfEqualOnes) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    std::string what;
    std::vector<float> phases;
    std::vector<float> bendsInOrder;
  };
  // Line k stands still at phases[k] with bend k.
  const Case cases[] = {
      {"NaN first", {nan, 0.5f, 0.25f, 0.75f}, {2, 1, 3, 0}},
      {"NaNs among the numbers", {0.5f, nan, 0.25f, nan, 0.75f, 0.125f}, {5, 2, 0, 4, 1, 3}},
      {"NaNs and ties keep their order", {nan, 0.5f, nan, 0.5f, 0.25f, nan, 0.5f}, {4, 1, 3, 6, 0, 2, 5}},
      {"only NaNs", {nan, nan, nan}, {0, 1, 2}},
      {"no NaN", {0.75f, 0.25f, 0.25f, 0.0f}, {3, 1, 2, 0}},
  };
  for (const Case& c : cases) {
    std::vector<HLine> lines;
    for (std::size_t k = 0; k < c.phases.size(); ++k)
      lines.push_back(still(c.phases[k], static_cast<float>(k), red));
    const std::vector<BandJitter> jitters(lines.size(), offsetBy(0.0f));
    const std::vector<BandEntry> sorted = sortedBandEntries(0.0f, lines, jitters);
    ASSERT_EQ(sorted.size(), c.bendsInOrder.size()) << c.what;
    for (std::size_t i = 0; i < sorted.size(); ++i)
      EXPECT_EQ(sorted[i].bend, c.bendsInOrder[i]) << c.what << ", entry " << i;
  }
  // A NaN offset on a finite line sorts the same way.
  const std::vector<HLine> lines{still(0.5f, 0.0f, red), still(0.25f, 1.0f, red)};
  const std::vector<BandJitter> jitters{offsetBy(nan), offsetBy(0.0f)};
  const std::vector<BandEntry> sorted = sortedBandEntries(0.0f, lines, jitters);
  ASSERT_EQ(sorted.size(), 2u);
  EXPECT_EQ(sorted[0].bend, 1.0f);
  EXPECT_TRUE(std::isnan(sorted[1].position));
}

// The seed is the last entry's bend 0.5 and colour at position 0. The bends then sum from it:
// 0.625, 0.875, 1.375, with each entry keeping its own colour. An entry at 999 with no bend or
// colour closes the run beyond every row position i / h, all of which stay below 1.
TEST(BandRows, TheRunStartsFromTheLastBandAndEndsFarAway) {
  const std::vector<BandEntry> sorted{{0.2f, 0.125f, red}, {0.6f, 0.25f, green}, {0.9f, 0.5f, blue}};
  const BandRun run = runningBends(sorted);
  EXPECT_EQ(run.seed, (BandEntry{0.0f, 0.5f, blue}));
  const std::vector<BandEntry> expected{
      {0.2f, 0.625f, red}, {0.6f, 0.875f, green}, {0.9f, 1.375f, blue}, {999.0f, 0.0f, zeroColorMod}};
  EXPECT_EQ(run.bands, expected);
}

// Each row carries the band current at its position; positions are i / h.
TEST(BandRows, RowsTakeTheLastBandAtOrBelowThem) {
  struct Case {
    std::string what;
    std::vector<HLine> lines;
    std::vector<BandJitter> jitters;
    int h;
    std::vector<Vec4> expected;
  };
  // Three zero jitters, as many as the largest case has lines.
  const std::vector<BandJitter> none(3, offsetBy(0.0f));
  // Trace of the first case with h = 10. Rows 0, 0.1 and 0.2 lie before 0.25 and carry the seed,
  // green with bend 0.25. Rows 0.3 to 0.5 take red at 0.375. Rows 0.6 onward take green at 0.625,
  // since 0.5 is still below 0.55. In the fourth case, green lands at 1.0 and blue at 1.002, past
  // every row, yet blue still seeds rows 0 and 0.25.
  const Case cases[] = {
      {"rows before the first band carry the last band's own values",
       {still(0.25f, 0.125f, red), still(0.55f, 0.25f, green)}, none, 10,
       {row(0.25f, green), row(0.25f, green), row(0.25f, green), row(0.375f, red), row(0.375f, red),
        row(0.375f, red), row(0.625f, green), row(0.625f, green), row(0.625f, green), row(0.625f, green)}},
      {"a band just below 0 sorts first and holds from row 0",
       {still(0.5f, 0.25f, green), still(0.0f, 0.125f, red)}, {offsetBy(0.0f), offsetBy(-0.002f)}, 4,
       {row(0.375f, red), row(0.375f, red), row(0.625f, green), row(0.625f, green)}},
      {"of two bands at one position the later line ends up current, both summed",
       {still(0.75f, 0.5f, blue), still(0.5f, 0.125f, red), still(0.5f, 0.25f, green)}, none, 4,
       {row(0.5f, blue), row(0.5f, blue), row(0.875f, green), row(1.375f, blue)}},
      {"a band at 1.0 or a little above is never current",
       {still(0.5f, 0.125f, red), still(0.5f, 0.25f, green), still(0.999f, 0.5f, blue)},
       {offsetBy(0.0f), offsetBy(0.5f), offsetBy(0.003f)}, 4,
       {row(0.5f, blue), row(0.5f, blue), row(0.625f, red), row(0.625f, red)}},
      {"one row at 0 takes a band at exactly 0", {still(0.0f, 0.125f, red), still(0.5f, 0.25f, green)}, none, 1,
       {row(0.375f, red)}},
      {"no rows", {still(0.5f, 0.25f, green)}, none, 0, {}},
      {"a negative height gives no rows", {still(0.5f, 0.25f, green)}, none, -3, {}},
  };
  for (const Case& c : cases) {
    const std::vector<Vec4> rows = walk(c.lines, c.jitters, c.h);
    ASSERT_EQ(rows.size(), c.expected.size()) << c.what;
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i], c.expected[i]) << c.what << ", row " << i;
  }
}

// With h = 3, row 0 precedes 0.3 and takes the seed (0.25, 1, 0, 0.5). Rows 1/3 and 2/3 take the
// first band, with bend 0.75. Row 1's smoothed bend is 0.3 * 0.75 + 0.7 * 0.25 = 0.4. Row 2
// smooths from that 0.4, not from 0.401, giving 0.505: step sums are added after smoothing and
// never fed back into it.
TEST(BandRows, WalkedRowsAreSmoothedThenWanderByTheRunningStepSum) {
  const std::vector<HLine> lines{still(0.3f, 0.5f, {0.1f, 0.2f, 0.4f}), still(0.9f, 0.25f, {1.0f, 0.0f, 0.5f})};
  const std::vector<BandJitter> jitters(2, offsetBy(0.0f));
  const std::vector<Vec4> steps{{0.001f, 0, 0, 0}, {0, 0.002f, 0, 0}, {0, 0, 0, -0.003f}};
  // Walked rows: (0.25, 1, 0, 0.5), then (0.75, 0.1, 0.2, 0.4) twice; smoothed
  // with 0.3 new + 0.7 old, then the steps summed so far added.
  const std::vector<Vec4> expected{
      {0.251f, 1.0f, 0.0f, 0.5f}, {0.401f, 0.732f, 0.06f, 0.47f}, {0.506f, 0.543f, 0.102f, 0.446f}};
  const std::vector<Vec4> rows = bendRowColours(0.0f, lines, jitters, steps, 3);
  ASSERT_EQ(rows.size(), 3u);
  for (std::size_t i = 0; i < rows.size(); ++i)
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(rows[i][k], expected[i][k], 1e-6f) << "row " << i << " component " << k;
  // Rows without a step are dropped.
  EXPECT_EQ(bendRowColours(0.0f, lines, jitters, std::span(steps).first(2), 3).size(), 2u);
}

// Every vertex's s grows by t / 25000, so at 25000 ms the quad spans s from 1 to 2, one texture
// width on, while the other fields stay put. The comparisons are exact.
TEST(BandQuad, ScrollsOneTextureWidthEvery25Seconds) {
  const Quad start = bendedQuadVertices(0.0f);
  const Quad expected{{{0.0f, 0.9f, -1.0f, -1.0f}, {0.0f, -0.1f, -1.0f, 1.0f}, {1.0f, -0.1f, 1.0f, 1.0f},
                       {1.0f, 0.9f, 1.0f, -1.0f}}};
  EXPECT_EQ(start, expected);
  for (float t : {6250.0f, 25000.0f, 40000.0f}) {
    const Quad later = bendedQuadVertices(t);
    for (std::size_t i = 0; i < later.size(); ++i) {
      EXPECT_EQ(later[i].s, start[i].s + t / 25000.0f) << t;
      EXPECT_EQ(later[i].t, start[i].t);
      EXPECT_EQ(later[i].x, start[i].x);
      EXPECT_EQ(later[i].y, start[i].y);
    }
  }
  EXPECT_EQ(bendedQuadVertices(25000.0f)[0].s, 1.0f);
  EXPECT_EQ(bendedQuadVertices(25000.0f)[2].s, 2.0f);
}

}  // namespace
}  // namespace quill::show
