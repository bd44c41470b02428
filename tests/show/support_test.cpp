/*
 * Checks the show's small helpers: scrollOffset, smoothColors, the jitter draws and the controller
 * lists of the named track literals. The expected numbers show the rules the helpers follow.
 * scrollOffset takes the fractional part of t / 8000 * v + c. smoothColors moves each component
 * 30% of the way from the previous value to the next target.
 */
#include "show/support.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace quill::show {
namespace {

TEST(ScrollOffset, WrapsThePhaseIntoTheUnitInterval) {
  struct Case {
    float t, v, c, expected;
  };
  // Traced: 4000 / 8000 * -1 = -0.5 wraps to 0.5; 12000 / 8000 * 1 + 0.25 = 1.75 wraps to 0.75.
  const Case cases[] = {
      {0, 1, 0.25f, 0.25f},    {0, 1, -0.25f, 0.75f},   {8000, 0.5f, 0, 0.5f},
      {16000, 0.5f, 0, 0.0f},  {4000, -1, 0, 0.5f},     {12000, 1, 0.25f, 0.75f},
      {0, 0, 3, 0.0f},
  };
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(scrollOffset(c.t, c.v, c.c), c.expected) << c.t << " " << c.v << " " << c.c;
}

TEST(ScrollOffset, DividesBeforeMultiplying) {
  // (t / 8000) * v gives 2.62331271 here, (t * v) / 8000 gives 2.62331247.
  EXPECT_EQ(scrollOffset(12345.0f, 1.7f, 0.0f), 2.62331271f - 2.0f);
  EXPECT_NE(scrollOffset(12345.0f, 1.7f, 0.0f), 2.62331247f - 2.0f);
}

TEST(SmoothColors, LagsEachComponentOnItsOwn) {
  const auto ramp = smoothColors(Vec4(0), {Vec4(1), Vec4(1), Vec4(1), Vec4(1)});
  ASSERT_EQ(ramp.size(), 4u);
  // Each step keeps 70% of the last value and adds 30% of the target: 0 → 0.3 → 0.51 → 0.657 →
  // 0.7599.
  const float expected[] = {0.3f, 0.51f, 0.657f, 0.7599f};
  for (std::size_t i = 0; i < 4; ++i)
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(ramp[i][k], expected[i], 1e-6f) << i << "," << k;

  const auto mixed = smoothColors(Vec4(0, 0, 0, 1), {Vec4(1, 0, 0, 0)});
  ASSERT_EQ(mixed.size(), 1u);
  EXPECT_NEAR(mixed[0].x, 0.3f, 1e-7f);
  EXPECT_EQ(mixed[0].y, 0.0f);
  EXPECT_EQ(mixed[0].z, 0.0f);
  // w falls from 1 toward 0 by the same rule, 0.7 * 1 + 0.3 * 0, independent of the other
  // components.
  EXPECT_NEAR(mixed[0].w, 0.7f, 1e-7f);
}

TEST(SmoothColors, EmptyListAndSelfStart) {
  const float nan = std::nanf("");
  // An empty list gives an empty result even from a NaN start.
  EXPECT_TRUE(smoothColors(Vec4(nan), {}).empty());

  const std::vector<Vec4> colours{Vec4(0.123f, 0.456f, 0.789f, 0.999f), Vec4(0.5f)};
  const auto out = smoothColors(colours.front(), colours);
  ASSERT_EQ(out.size(), 2u);
  // Starting from the first colour leaves the first output equal to it.
  EXPECT_EQ(out[0], colours[0]);
}

TEST(JitterDraws, FiveFreshSmallDraws) {
  ASSERT_EQ(jitterDraws().size(), 5u);
  const auto first = runJitterDraws();
  const auto second = runJitterDraws();
  for (float v : first) {
    EXPECT_GE(v, -0.003f);
    EXPECT_LE(v, 0.003f);
  }
  // Two runs, and two draws within one run, differ, so the values are drawn anew each time and lie
  // within ±0.003.
  EXPECT_NE(first, second);
  EXPECT_NE(first[0], first[1]);
}

TEST(NameLiterals, ControllerListsInOrder) {
  EXPECT_EQ(almaTracks.controllerList(), (std::vector<int>{22, 21}));
  EXPECT_EQ(deltaTracks.controllerList(), (std::vector<int>{13}));
  EXPECT_EQ(betaTracks.controllerList(), (std::vector<int>{19, 8}));
  EXPECT_EQ(muTracks.controllerList(), (std::vector<int>{12, 13}));
  EXPECT_EQ(chiTracks.controllerList(), (std::vector<int>{12, 13}));
}

}  // namespace
}  // namespace quill::show
