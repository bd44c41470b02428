/*
 * Checks that toRGB turns HSV and HSL colours, with hue in degrees, into RGB components between 0
 * and 1.
 */
#include <gtest/gtest.h>

#include "show/overlay_colour.hpp"

namespace quill::show {
namespace {

// Compares channel by channel within 1e-6, so float rounding in the conversion does not fail a
// case.
void expectRgb(Rgb actual, Rgb expected) {
  EXPECT_NEAR(actual.red, expected.red, 1e-6);
  EXPECT_NEAR(actual.green, expected.green, 1e-6);
  EXPECT_NEAR(actual.blue, expected.blue, 1e-6);
}

// Hue 300 at half saturation keeps red and blue full and lifts green to 1 - 0.5 = 0.5.
TEST(OverlayColourTest, HsvConvertsToRgb) {
  const struct {
    HsvDegrees in;
    Rgb out;
  } cases[] = {
      {{0.0f, 1.0f, 1.0f}, {1.0f, 0.0f, 0.0f}},
      {{120.0f, 1.0f, 1.0f}, {0.0f, 1.0f, 0.0f}},
      {{240.0f, 1.0f, 0.5f}, {0.0f, 0.0f, 0.5f}},
      {{60.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 0.0f}},
      {{300.0f, 0.5f, 1.0f}, {1.0f, 0.5f, 1.0f}},
      {{30.0f, 0.0f, 0.25f}, {0.25f, 0.25f, 0.25f}},  // no saturation: grey
      {{-120.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 1.0f}},    // hues wrap
      {{360.0f, 1.0f, 1.0f}, {1.0f, 0.0f, 0.0f}},
  };
  for (const auto& c : cases) expectRgb(toRGB(c.in), c.out);
}

// For 210, 0.5, 0.5 the chroma is (1 - |2*0.5 - 1|) * 0.5 = 0.5, spread around the lightness as
// 0.25..0.75; lightness 1 gives white whatever the hue.
TEST(OverlayColourTest, HslConvertsToRgb) {
  const struct {
    HslDegrees in;
    Rgb out;
  } cases[] = {
      {{0.0f, 1.0f, 0.5f}, {1.0f, 0.0f, 0.0f}},
      {{180.0f, 1.0f, 0.25f}, {0.0f, 0.5f, 0.5f}},
      {{90.0f, 0.0f, 0.3f}, {0.3f, 0.3f, 0.3f}},
      {{0.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f}},
      {{210.0f, 0.5f, 0.5f}, {0.25f, 0.5f, 0.75f}},
  };
  for (const auto& c : cases) expectRgb(toRGB(c.in), c.out);
}

}  // namespace
}  // namespace quill::show
