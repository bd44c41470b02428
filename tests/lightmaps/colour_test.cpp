/*
 * Checks hslToRgb with hue in turns, and noiseHsl, which shifts a base hue by noise and wraps it
 * into one turn.
 */
#include <gtest/gtest.h>

#include "lightmaps/colour.hpp"

namespace quill::lightmaps {
namespace {

TEST(HslToRgb, FollowsTheHueCircleInTurnsAndClampsSaturationAndLightness) {
  const struct {
    HslTurns hsl;
    Rgb rgb;
  } cases[] = {
      {{0.0f, 1.0f, 0.5f}, {1.0f, 0.0f, 0.0f}},          // red
      {{1.0f / 6.0f, 1.0f, 0.5f}, {1.0f, 1.0f, 0.0f}},   // yellow
      {{1.0f / 3.0f, 1.0f, 0.5f}, {0.0f, 1.0f, 0.0f}},   // green
      {{0.5f, 1.0f, 0.5f}, {0.0f, 1.0f, 1.0f}},          // cyan
      {{2.0f / 3.0f, 1.0f, 0.5f}, {0.0f, 0.0f, 1.0f}},   // blue
      {{0.25f, 1.0f, 0.25f}, {0.25f, 0.5f, 0.0f}},       // dark yellow-green
      {{0.0833333f, 0.5f, 0.75f}, {0.875f, 0.75f, 0.625f}},
      {{0.3f, 0.0f, 0.4f}, {0.4f, 0.4f, 0.4f}},          // no saturation: grey
      {{0.3f, 0.7f, 0.0f}, {0.0f, 0.0f, 0.0f}},
      {{0.3f, 0.7f, 1.0f}, {1.0f, 1.0f, 1.0f}},
      {{0.3f, 0.7f, 1.05f}, {1.0f, 1.0f, 1.0f}},         // a fresh spark: white
      {{0.3f, 1.7f, 0.5f}, {0.2f, 1.0f, 0.0f}},          // saturation clamped to 1
      {{1.25f, 1.0f, 0.5f}, {0.5f, 1.0f, 0.0f}},         // hue 1.25 is 0.25
      {{-0.5f, 1.0f, 0.5f}, {0.0f, 1.0f, 1.0f}},         // hue -0.5 is 0.5
  };
  for (const auto& c : cases) {
    const Rgb got = hslToRgb(c.hsl);
    EXPECT_NEAR(got.r, c.rgb.r, 1e-5f) << c.hsl.h << " " << c.hsl.s << " " << c.hsl.l;
    EXPECT_NEAR(got.g, c.rgb.g, 1e-5f) << c.hsl.h << " " << c.hsl.s << " " << c.hsl.l;
    EXPECT_NEAR(got.b, c.rgb.b, 1e-5f) << c.hsl.h << " " << c.hsl.s << " " << c.hsl.l;
  }
}

TEST(NoiseHsl, SpreadsTheHueAroundItsBaseAndWrapsIt) {
  // A third argument of 0.5 leaves the hue at its base of 0.3.
  const HslTurns mid = noiseHsl(0.3f, 0.2f, 0.5f, 0.5f, 0.5f);
  EXPECT_FLOAT_EQ(mid.h, 0.3f);
  EXPECT_FLOAT_EQ(mid.s, 0.7f);
  EXPECT_FLOAT_EQ(mid.l, 0.6f);
  // A third argument of 0 moves the hue by -0.1, which wraps to 0.9.
  EXPECT_NEAR(noiseHsl(0.0f, 0.0f, 0.0f, 0.0f, 0.0f).h, 0.9f, 1e-6f);  // -0.1 wraps
  // 0.1 + 0.2 * (0.999 - 0.5) = 0.1998.
  EXPECT_NEAR(noiseHsl(0.1f, 0.0f, 0.999f, 0.0f, 0.0f).h, 0.1998f, 1e-6f);
}

}  // namespace
}  // namespace quill::lightmaps
