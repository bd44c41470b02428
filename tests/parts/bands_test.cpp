/*
 * Tests how band lines and jitters are built from uniform draws, that the lines come once from the
 * shared generator and are then kept, and how band entries compare and accumulate. The functions
 * that take explicit draws are traced by hand. The random ones are checked against their ranges
 * over many draws, and by replaying after the generator's state is restored.
 */
#include "show/parts/bands.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "show/general_random.hpp"

namespace quill::show {
namespace {

// Speed, bend and colour use an absolute 1e-6 because several cases expect exactly 0 there, where
// a relative float comparison would reject rounding.
void expectLine(const HLine& actual, const HLine& expected, const char* what) {
  EXPECT_NEAR(actual.hLine_speed, expected.hLine_speed, 1e-6f) << what;
  EXPECT_FLOAT_EQ(actual.hLine_phase, expected.hLine_phase) << what;
  EXPECT_NEAR(actual.hLine_bend, expected.hLine_bend, 1e-6f) << what;
  EXPECT_NEAR(actual.hLine_colorMod.colorMod_g, expected.hLine_colorMod.colorMod_g, 1e-6f) << what;
  EXPECT_NEAR(actual.hLine_colorMod.colorMod_b, expected.hLine_colorMod.colorMod_b, 1e-6f) << what;
  EXPECT_NEAR(actual.hLine_colorMod.colorMod_a, expected.hLine_colorMod.colorMod_a, 1e-6f) << what;
}

// The cases fit speed = 0.5 - u0², phase = u1, and bend = 0.3 times the signed square of 2 u2 - 1.
// The colour fields fit 0.3 + 0.9 u3, 0.5 u4 - 0.25 and 0.4 + 0.6 u5. For example, u2 = 0.25 gives
// -(0.5²) * 0.3 = -0.075.
TEST(BandLines, EachDrawSetsItsOwnField) {
  struct Case {
    const char* what;
    std::array<float, 6> u;
    HLine expected;
  };
  const float half = std::sqrt(0.5f);
  const Case cases[] = {
      {"all zero", {0, 0, 0, 0, 0, 0}, {0.5f, 0.0f, -0.3f, {0.3f, -0.25f, 0.4f}}},
      {"all one", {1, 1, 1, 1, 1, 1}, {-0.5f, 1.0f, 0.3f, {1.2f, 0.25f, 1.0f}}},
      {"speed crosses zero at the root of a half", {half, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f},
       {0.0f, 0.5f, 0.0f, {0.75f, 0.0f, 0.7f}}},
      {"bend is a signed square", {0.5f, 0.25f, 0.25f, 0.0f, 0.0f, 0.0f},
       {0.25f, 0.25f, -0.075f, {0.3f, -0.25f, 0.4f}}},
      {"upper bend", {0.5f, 0.75f, 0.75f, 1.0f, 0.0f, 1.0f}, {0.25f, 0.75f, 0.075f, {1.2f, -0.25f, 1.0f}}},
  };
  for (const Case& c : cases) expectLine(hLineFromDraws(c.u), c.expected, c.what);
}

TEST(BandLines, RandomLinesStayInTheirRanges) {
  for (int i = 0; i < 2000; ++i) {
    const HLine line = randomHLine();
    ASSERT_GE(line.hLine_speed, -0.5f);
    ASSERT_LE(line.hLine_speed, 0.5f);
    ASSERT_GE(line.hLine_phase, 0.0f);
    ASSERT_LE(line.hLine_phase, 1.0f);
    ASSERT_GE(line.hLine_bend, -0.3f);
    ASSERT_LE(line.hLine_bend, 0.3f);
    ASSERT_GE(line.hLine_colorMod.colorMod_g, 0.3f);
    ASSERT_LE(line.hLine_colorMod.colorMod_g, 1.2f);
    ASSERT_GE(line.hLine_colorMod.colorMod_b, -0.25f);
    ASSERT_LE(line.hLine_colorMod.colorMod_b, 0.25f);
    ASSERT_GE(line.hLine_colorMod.colorMod_a, 0.4f);
    ASSERT_LE(line.hLine_colorMod.colorMod_a, 1.0f);
  }
}

// Writing the copied state back replays the same draws, so whatever is built from them repeats.
TEST(BandLines, DrawnFromTheSharedGeneratorSoARunRepeats) {
  const std::mt19937 saved = generalRandom();
  const HLine first = randomHLine();
  const BandJitter firstJitter = randomBandJitter();
  generalRandom() = saved;
  EXPECT_EQ(randomHLine(), first);
  EXPECT_EQ(randomBandJitter(), firstJitter);
}

// The second call must return the kept lines without advancing the generator.
TEST(BandLines, TheTwentyLinesAreDrawnOnce) {
  const auto& first = bandLines();
  const std::mt19937 before = generalRandom();
  const auto& second = bandLines();
  EXPECT_TRUE(generalRandom() == before) << "the second use drew from the generator";
  EXPECT_EQ(first, second);
  EXPECT_EQ(first.size(), 20u);
  EXPECT_NE(first[0], first[1]);
}

// Five draws give position, bend and the three colour fields. Only the bend is doubled, so random
// bends reach 0.006 while the rest stay within 0.003.
TEST(BandJitters, OffsetsAreSmallAndTheBendOffsetDoubled) {
  const BandJitter j = bandJitterFromDraws({0.001f, -0.002f, 0.003f, -0.001f, 0.0025f});
  EXPECT_EQ(j, (BandJitter{0.001f, -0.004f, ColorMod{0.003f, -0.001f, 0.0025f}}));
  for (int i = 0; i < 2000; ++i) {
    const BandJitter r = randomBandJitter();
    ASSERT_LE(std::fabs(r.position), 0.003f);
    ASSERT_LE(std::fabs(r.bend), 0.006f);
    ASSERT_LE(std::fabs(r.colorMod.colorMod_g), 0.003f);
    ASSERT_LE(std::fabs(r.colorMod.colorMod_b), 0.003f);
    ASSERT_LE(std::fabs(r.colorMod.colorMod_a), 0.003f);
    ASSERT_LE(std::fabs(randomSmallOffset()), 0.003f);
  }
}

// Only position decides: bends and colours differ in the equivalent cases, and -0 equals 0. NaN
// orders after every value, including infinity, and is equivalent to any NaN of either sign; this
// order is what puts NaN positions last in a sort.
TEST(BandEntries, CompareByPositionOnly) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    BandEntry a, b;
    std::weak_ordering expected;
  };
  const ColorMod m{0.5f, 0.5f, 0.5f};
  const Case cases[] = {
      {{0.1f, 0.9f, m}, {0.2f, 0.0f, zeroColorMod}, std::weak_ordering::less},
      {{0.2f, 0.0f, zeroColorMod}, {0.1f, 0.9f, m}, std::weak_ordering::greater},
      {{0.3f, 0.1f, m}, {0.3f, -0.2f, zeroColorMod}, std::weak_ordering::equivalent},
      {{-0.0f, 0.1f, m}, {0.0f, 0.2f, m}, std::weak_ordering::equivalent},
      {{nan, 0.0f, m}, {0.1f, 0.0f, m}, std::weak_ordering::greater},
      {{0.1f, 0.0f, m}, {nan, 0.0f, m}, std::weak_ordering::less},
      {{nan, 0.0f, m}, {inf, 0.0f, m}, std::weak_ordering::greater},
      {{-inf, 0.0f, m}, {nan, 0.0f, m}, std::weak_ordering::less},
      {{nan, 0.1f, m}, {-nan, 0.2f, zeroColorMod}, std::weak_ordering::equivalent},
  };
  for (const Case& c : cases)
    EXPECT_EQ(compareBandPosition(c.a, c.b), c.expected) << c.a.position << " vs " << c.b.position;
}

// The result keeps the next entry's position and colour and sums both bends, 0.25 + 0.5 = 0.75.
TEST(BandEntries, AccumulatingKeepsTheNextBandButSumsTheBends) {
  const BandEntry previous{0.7f, 0.25f, ColorMod{0.1f, 0.2f, 0.3f}};
  const BandEntry next{0.3f, 0.5f, ColorMod{0.4f, 0.5f, 0.6f}};
  EXPECT_EQ(accumulateBend(previous, next), (BandEntry{0.3f, 0.75f, ColorMod{0.4f, 0.5f, 0.6f}}));
}

}  // namespace
}  // namespace quill::show
