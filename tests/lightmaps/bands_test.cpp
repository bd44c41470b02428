/*
 * Checks how band lists are built and cut. noiseFloatsFrom walks the noise table with wrap-around.
 * bandsFromWidths lays bands end to end from zero, and visibleBands keeps bands up to the first
 * one that does not start below one. The cool and warm lists are checked against the table entries
 * v(n) they draw from. scaleOddBands must dim odd positions, and it fails with a fixed message
 * once it walks past the end of a finite list. Tests that read noise use the NoiseBands fixture,
 * which fills the tables before each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "lightmaps/bands.hpp"
#include "noise_fixture.hpp"

namespace quill::lightmaps {
namespace {

using test::fillNoiseOnce;
using test::v;

class NoiseBands : public ::testing::Test {
 protected:
  void SetUp() override { fillNoiseOnce(); }
};

TEST_F(NoiseBands, NoiseFloatsWrapModulo65536AndEndAfterTheLargestInt) {
  std::vector<float> got;
  // The sequence goes on past the wrap, so the loop stops itself after three values: 65535, then 0
  // and 1.
  for (float x : noiseFloatsFrom(65535)) {
    got.push_back(x);
    if (got.size() == 3) break;
  }
  EXPECT_EQ(got, (std::vector<float>{v(65535), v(0), v(1)}));

  std::vector<float> last;
  // 2^31 - 2 mod 65536 is 65534. The sequence must stop after index INT32_MAX, so only two values
  // come and the loop ends on its own.
  for (float x : noiseFloatsFrom(std::numeric_limits<std::int32_t>::max() - 1)) last.push_back(x);
  EXPECT_EQ(last, (std::vector<float>{v(65534), v(65535)}));
}

TEST(BandsFromWidths, LaysBandsEndToEndFromZeroWithFloatSums) {
  std::vector<BandWidth> widths(12, BandWidth{0.1f, Rgb{0.5f, 0.5f, 0.5f}});
  widths[1].colour = Rgb{1.0f, 0.0f, 0.0f};
  // The predicate always holds, so all twelve bands of the finite input come out.
  const Bands bands = takeWhileToVector(bandsFromWidths(widths), [](const ColorBand&) { return true; });
  ASSERT_EQ(bands.size(), 12u);
  EXPECT_EQ(bands[0], (ColorBand{0.0f, 0.1f, {0.5f, 0.5f, 0.5f}}));
  EXPECT_EQ(bands[1].colour, (Rgb{1.0f, 0.0f, 0.0f}));
  float sum = 0.0f;
  for (const ColorBand& band : bands) {
    // Starts and ends must equal the running float sum bit for bit, so the bands are built by
    // adding widths in float in the same order.
    EXPECT_EQ(band.start, sum);
    sum += 0.1f;
    EXPECT_EQ(band.end, sum);
  }
  // Ten tenths add up to just above 1, so a cut keeps exactly ten.
  EXPECT_EQ(bands[10].start, 1.0000001f);
  // Band 10 starts at 1.0000001, which is not below one, so the cut keeps bands 0 to 9.
  EXPECT_EQ(visibleBands(bandsFromWidths(widths)).size(), 10u);
}

TEST(StartsBeforeOne, CutsAtTheFirstBandNotStartingBelowOne) {
  const struct {
    float start;
    bool kept;
  } cases[] = {{0.0f, true}, {0.9999999f, true}, {1.0f, false}, {1.5f, false}, {-0.5f, true}, {std::nanf(""), false}};
  for (const auto& c : cases) EXPECT_EQ(startsBeforeOne(ColorBand{c.start, 2.0f, {}}), c.kept) << c.start;

  // The fourth band starts below one but is dropped: the cut stops at the third band, which starts
  // at 1.2.
  const Bands in{{0.0f, 0.5f, {}}, {0.5f, 1.2f, {}}, {1.2f, 1.3f, {}}, {0.1f, 0.2f, {}}};
  const Bands cut = visibleBands(in);
  ASSERT_EQ(cut.size(), 2u);
  EXPECT_EQ(cut.back().end, 1.2f);  // the last kept band may end beyond 1.0
}

// fewest and most follow from widths between w0 and w0 + w1. For cool, 1 / 0.037 ≈ 27.0 needs at
// least 28 bands, and 1 / 0.007 ≈ 142.9 allows at most 143. For warm, the same arithmetic gives 17
// and 101.
struct SequenceCase {
  const char* name;
  const LazySeq<ColorBand>& (*bands)();
  float w0, w1;
  std::size_t fewest, most;
};

TEST_F(NoiseBands, CoolAndWarmBandsTileTheRangeWithWidthsFromTheSameNoiseEntries) {
  const SequenceCase cases[] = {{"cool", coolBands, 0.007f, 0.03f, 28, 143},
                                {"warm", warmBands, 0.01f, 0.05f, 17, 101}};
  for (const SequenceCase& c : cases) {
    const Bands visible = visibleBands(c.bands());
    EXPECT_GE(visible.size(), c.fewest) << c.name;
    EXPECT_LE(visible.size(), c.most) << c.name;
    EXPECT_EQ(visible.front().start, 0.0f) << c.name;
    EXPECT_GE(visible.back().end, 1.0f) << c.name;
    // The band just past the visible ones is the one that ended the cut.
    EXPECT_FALSE(startsBeforeOne(c.bands()[visible.size()])) << c.name;
    for (std::size_t i = 0; i < visible.size(); ++i) {
      if (i > 0) {
        EXPECT_EQ(visible[i].start, visible[i - 1].end) << c.name << " band " << i;
      }
      // Band i takes its width from entry 4i + 1 of the noise table.
      const float a = (visible[i].end - visible[i].start - c.w0) / c.w1;
      // Each band uses four noise entries, so band i's width entry is 4i + 1. The loose tolerance
      // allows for the float error in ends near 1.0 after division by w1.
      EXPECT_NEAR(a, v(4 * static_cast<std::int64_t>(i) + 1), 2e-4f) << c.name << " band " << i;
    }
  }
}

TEST_F(NoiseBands, CoolBandsHaveBlueAsTheirStrongestChannelAndWarmBandsAsTheirWeakest) {
  // Hues 0.5 to 0.7 of a turn (cyan to blue) and 0.0 to 0.2 (red to yellow).
  for (const ColorBand& band : visibleBands(coolBands()))
    EXPECT_GE(band.colour.b + 1e-6f, std::max(band.colour.r, band.colour.g)) << band.start;
  for (const ColorBand& band : visibleBands(warmBands()))
    EXPECT_LE(band.colour.b, std::min(band.colour.r, band.colour.g) + 1e-6f) << band.start;
}

TEST_F(NoiseBands, ScaleOddBandsScalesBandsOneThreeFiveOfAnEndlessSequence) {
  const Bands plain = visibleBands(warmBands());
  // warmBands never ends, so scaling it never runs out.
  const Bands black = visibleBands(scaleOddBands(0.0f, warmBands()));
  const Bands same = visibleBands(scaleOddBands(1.0f, warmBands()));
  ASSERT_EQ(black.size(), plain.size());
  EXPECT_EQ(same, plain);
  for (std::size_t i = 0; i < plain.size(); ++i) {
    EXPECT_EQ(black[i].start, plain[i].start);
    EXPECT_EQ(black[i].end, plain[i].end);
    EXPECT_EQ(black[i].colour, i % 2 == 1 ? Rgb{} : plain[i].colour) << i;
  }
}

TEST(ScaleOddBands, WalkedPastAFiniteInputDeliversEveryBandThenFails) {
  const std::string flip = "Lightmaps:131:2-30: Non-exhaustive patterns in function flip";
  const std::string flop = "Lightmaps:132:2-79: Non-exhaustive patterns in function flop";
  const struct {
    std::size_t inputs;
    std::string failure;
  } cases[] = {{0, flip}, {1, flop}, {2, flip}, {3, flop}};
  for (const auto& c : cases) {
    Bands in;
    for (std::size_t i = 0; i < c.inputs; ++i) in.push_back({float(i), float(i) + 1.0f, {1.0f, 1.0f, 1.0f}});
    Bands delivered;
    try {
      // Every input band must be delivered before the throw, so the delivered list is checked
      // after the catch.
      for (const ColorBand& band : scaleOddBands(0.5f, in)) delivered.push_back(band);
      ADD_FAILURE() << c.inputs << " bands: no failure";
    } catch (const UnmatchedCaseError& e) {
      EXPECT_EQ(std::string(e.what()), c.failure) << c.inputs << " bands";
    }
    ASSERT_EQ(delivered.size(), c.inputs);
    for (std::size_t i = 0; i < c.inputs; ++i)
      EXPECT_EQ(delivered[i].colour.r, i % 2 == 1 ? 0.5f : 1.0f) << c.inputs << " bands, band " << i;
  }
}

TEST_F(NoiseBands, NoiseQuadsFrom53AreGroupsOfFourFromIndex53) {
  for (std::size_t k : {0u, 1u, 100u}) {
    // Element m of quad k is table entry 53 + 4k + m.
    const auto q = noiseQuadsFrom53()[k];
    for (std::size_t m = 0; m < 4; ++m) EXPECT_EQ(q[m], v(53 + 4 * static_cast<std::int64_t>(k) + m)) << k;
  }
}

}  // namespace
}  // namespace quill::lightmaps
