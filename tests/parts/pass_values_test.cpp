/*
 * Checks the pure uniform calculations of the szinezo, blur16 and lcd passes against worked
 * values: each takes scene time in milliseconds with recorded controller values, or the view size,
 * and returns plain numbers for the GL pass steps to upload.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "show/parts/pass_values.hpp"

namespace quill::show {
namespace {

TEST(PassValuesTest, SzinezoRampsForEightBeatsThenFollowsTheRecording) {
  // The ramp cases fit boost = 0.2 × beat and hue = beat / 9, with beat 8 at 3428.5715 ms; from
  // there they fit boost = 0.3 + 2.4 × c19 and hue = c8 - 0.5, and a NaN time takes that second
  // branch.
  const struct {
    float sceneMs, c19, c8;
    float boost, hue;
  } cases[] = {
      {0.0f, 0.9f, 0.9f, 0.0f, 0.0f},              // the ramp ignores the recording
      {1500.0f, 0.9f, 0.9f, 0.7f, 0.3888889f},     // beat 3.5
      {3428.0f, 0.9f, 0.9f, 1.5997334f, 0.8887408f},
      {3428.5715f, 0.0f, 0.0f, 0.3f, -0.5f},       // beat 8: controllers from here on
      {5000.0f, 1.0f, 1.0f, 2.7f, 0.5f},
      {60000.0f, 0.5f, 0.5f, 1.5f, 0.0f},
      {std::numeric_limits<float>::quiet_NaN(), 0.5f, 0.5f, 1.5f, 0.0f},
  };
  for (const auto& c : cases) {
    const SzinezoValues v = szinezoValues(c.sceneMs, c.c19, c.c8);
    EXPECT_FLOAT_EQ(v.boostSaturation, c.boost) << c.sceneMs;
    EXPECT_FLOAT_EQ(v.hueOffset, c.hue) << c.sceneMs;
  }
}

TEST(PassValuesTest, Blur16DirectionTurnsOnceOverTheController) {
  // The cases fit a length of 0.009 × c9² (c9 = 0.5 gives 0.00225) along the angle 2π × (c20 -
  // 0.5): 0.5 points along +x, 0.75 along +y, 0 and 1 along -x.
  const struct {
    float c9, c20;
    float x, y;
  } cases[] = {
      {1.0f, 0.5f, 0.009f, 0.0f},   {1.0f, 0.75f, 0.0f, 0.009f}, {0.5f, 0.0f, -0.00225f, 0.0f},
      {1.0f, 1.0f, -0.009f, 0.0f},  {1.0f, 0.25f, 0.0f, -0.009f}, {0.0f, 0.3f, 0.0f, 0.0f},
  };
  for (const auto& c : cases) {
    const Vec2 dv = blur16Dv(c.c9, c.c20);
    EXPECT_NEAR(dv.x, c.x, 1e-9f) << c.c9 << "," << c.c20;
    EXPECT_NEAR(dv.y, c.y, 1e-9f) << c.c9 << "," << c.c20;
  }
  // Checked exactly: at c20 = 0.5 the x component must be 0.009 with no rounding error.
  EXPECT_EQ(blur16Dv(1.0f, 0.5f).x, 0.009f);
  EXPECT_EQ(blur16Dv(0.0f, 0.8f), Vec2(0.0f, 0.0f));  // -0 compares equal
}

TEST(PassValuesTest, LcdAtSceneStart) {
  const LcdValues v = lcdValues(0.0f, 1280.0f, 800.0f);
  EXPECT_FLOAT_EQ(v.margin, 0.1875f);
  EXPECT_EQ(v.resolution, Vec2(1280.0f, 800.0f));
  // halfpixel1 is (1 - 2 × margin) / 2 across, 0.3125, and that times 800 / 1280 down, 0.1953125;
  // halfpixel2 and halfpixel3 each keep one axis, negated.
  EXPECT_FLOAT_EQ(v.halfpixel1.x, 0.3125f);
  EXPECT_FLOAT_EQ(v.halfpixel1.y, 0.1953125f);
  EXPECT_FLOAT_EQ(v.halfpixel2.x, -0.3125f);
  EXPECT_EQ(v.halfpixel2.y, 0.0f);
  EXPECT_EQ(v.halfpixel3.x, 0.0f);
  EXPECT_FLOAT_EQ(v.halfpixel3.y, -0.1953125f);
  const Vec2 expected[4] = {{0.1875f, 0.8125f}, {0.1875f, 0.1875f}, {0.8125f, 0.1875f}, {0.8125f, 0.8125f}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(v.texCoords[i].x, expected[i].x) << i;
    EXPECT_FLOAT_EQ(v.texCoords[i].y, expected[i].y) << i;
  }
}

TEST(PassValuesTest, LcdZoomBreathesWithTheSceneTime) {
  const struct {
    float sceneMs, margin, hx, hy;
  } cases[] = {{10995.574f, -0.1f, 0.6f, 0.375f}, {32986.723f, 0.475f, 0.025f, 0.015625f}};
  // The times are about 3500π and 10500π ms; they give margins -0.1 and 0.475 on either side of
  // the start value, and halfpixel1 follows the same (1 - 2 × margin) / 2 rule.
  for (const auto& c : cases) {
    const LcdValues v = lcdValues(c.sceneMs, 1280.0f, 800.0f);
    EXPECT_NEAR(v.margin, c.margin, 1e-6f) << c.sceneMs;
    EXPECT_NEAR(v.halfpixel1.x, c.hx, 1e-6f) << c.sceneMs;
    EXPECT_NEAR(v.halfpixel1.y, c.hy, 1e-6f) << c.sceneMs;
  }
}

// At s = 9000 pi / 2 the window is turned a quarter turn counter-clockwise:
// (x, y) goes to (1 - y, x), so each corner takes the place of the one before.
TEST(PassValuesTest, LcdWindowTurnsAQuarterTurnAfterAboutFourteenSeconds) {
  const LcdValues v = lcdValues(9000.0f * 1.5707964f, 1280.0f, 800.0f);
  const float k = v.margin, k1 = 1.0f - v.margin;
  const Vec2 expected[4] = {{k, k}, {k1, k}, {k1, k1}, {k, k1}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(v.texCoords[i].x, expected[i].x, 1e-6f) << i;
    EXPECT_NEAR(v.texCoords[i].y, expected[i].y, 1e-6f) << i;
  }
}

TEST(PassValuesTest, LcdTurnsAQuarterTurnAfterAboutFourteenSeconds) {
  // The turn angle is scene time over 9000, so 9000 × π/2 ms, about 14137 ms, is a quarter turn.
  const float a = (9000.0f * 1.5707964f) / 9000.0f;
  const Vec2 p = lcdTurn(a, {0.0f, 1.0f});
  EXPECT_NEAR(p.x, 0.0f, 1e-6f);
  EXPECT_NEAR(p.y, 0.0f, 1e-6f);
  const Vec2 q = lcdTurn(a, {0.0f, 0.0f});
  EXPECT_NEAR(q.x, 1.0f, 1e-6f);
  EXPECT_NEAR(q.y, 0.0f, 1e-6f);
}

}  // namespace
}  // namespace quill::show
