#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <utility>

#include "audio/timebase.hpp"
#include "show/parts/draw_helpers.hpp"

namespace quill::show {
namespace {

// t at height y of the flipped quad, interpolated along its left edge.
float flippedT(float y) {
  const QuadVertex bottom = flippedQuadVertices[0];
  const QuadVertex top = flippedQuadVertices[1];
  const float f = (y - bottom.y) / (top.y - bottom.y);
  return bottom.t + f * (top.t - bottom.t);
}

TEST(DrawHelpersTest, FlippedQuadShowsTheTextureUpsideDownAndCropped) {
  for (const QuadVertex& v : flippedQuadVertices) {
    EXPECT_EQ(std::fabs(v.x), 1.0f);
    EXPECT_EQ(std::fabs(v.y), 1.0f);
    EXPECT_EQ(v.t, v.y > 0 ? 0.0f : 1.0f);  // t = 0 along the top edge
    EXPECT_EQ(v.s, v.x > 0 ? 1.0f : 0.0f);
  }
  // In the 2D box (y -0.625..0.625) only the middle rows are visible.
  EXPECT_FLOAT_EQ(flippedT(0.625f), 0.1875f);
  EXPECT_FLOAT_EQ(flippedT(-0.625f), 0.8125f);
}

TEST(DrawHelpersTest, MarkerFanIsACentreAndAClosedRim) {
  const auto fan = markerFanVertices();
  ASSERT_EQ(fan.size(), 34u);
  EXPECT_EQ(fan[0], std::make_pair(0.75f, 0.45f));
  EXPECT_FLOAT_EQ(fan[1].first, 0.815f);
  EXPECT_FLOAT_EQ(fan[1].second, 0.45f);
  EXPECT_NEAR(fan[17].first, 0.685f, 1e-6);  // i = 16, half a turn
  EXPECT_NEAR(fan[17].second, 0.45f, 1e-6);
  EXPECT_NEAR(fan[9].second, 0.515f, 1e-6);  // a quarter turn: counter-clockwise
  EXPECT_NEAR(fan[33].first, fan[1].first, 1e-6);
  EXPECT_NEAR(fan[33].second, fan[1].second, 1e-6);
}

TEST(DrawHelpersTest, MarkerShowsOnlyWithTheFlagInsideTheHalfOpenRange) {
  const std::pair<float, float> initial{0.0f, 180.64285f};
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const struct {
    bool flag;
    std::pair<float, float> range;
    float musicMs;
    bool shown;
  } cases[] = {
      {false, initial, 2000.0f, false},
      {false, initial, 30000.0f, false},
      {true, initial, 2000.0f, true},                        // beat 0 = start: drawn
      {true, initial, 1999.0f, false},                       // before the lead-in
      {true, {-1.0f, 5.0f}, 1999.0f, true},                  // unless the range starts below 0
      {true, {7.0f, 10.0f}, 5000.0f, true},                  // 3000 ms of scene time: beat 7
      {true, {4.0f, 7.0f}, 5000.0f, false},                  // beat at the end: not drawn
      {true, {4.0f, 10.0f}, audio::musicMsOfSceneMs(audio::sceneMsOfBeat(10.0f)) + 1.0f, false},
      {true, initial, nan, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(loopMarkerShown(c.flag, c.range, c.musicMs), c.shown)
        << c.flag << " [" << c.range.first << ", " << c.range.second << ") at " << c.musicMs;
  }
}

TEST(DrawHelpersTest, JitterStaysWithinItsBoxAndChanges) {
  std::set<float> seen;
  for (int i = 0; i < 2000; ++i) {
    const Vec4 v = jitterVec4();
    for (int k = 0; k < 4; ++k) {
      EXPECT_LE(std::fabs(v[k]), 0.003f);
      seen.insert(v[k]);
    }
  }
  EXPECT_GT(seen.size(), 7000u);
  EXPECT_NE(jitterVec4(), jitterVec4());
}

}  // namespace
}  // namespace quill::show
