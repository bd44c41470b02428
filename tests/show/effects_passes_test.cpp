/*
 * Checks the text and geometry helpers of the effect passes. floatText prints a float with the
 * fewest digits that read back as the same value, and showMargins uses it to print letterbox
 * crops. letterboxMargins, aspectScaled and letterboxQuadVertices turn a window aspect into crops,
 * offsets and quad corners for a 1.6 design picture.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "show/effect_passes.hpp"
#include "show/postprocess_geometry.hpp"

namespace quill::show {
namespace {

using ::testing::MatchesRegex;

// The cases use plain notation for magnitudes from 0.1 up to but not including 1.0e7 and exponent
// form outside that range. Zero prints plainly, there is always at least one digit after the
// point, and the sign of negative zero is kept.
TEST(EffectsPassesTest, FloatTextUsesShortestDigitsInTheRightNotation) {
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {0.0f, "0.0"},          {-0.0f, "-0.0"},        {0.125f, "0.125"},
      {0.5f, "0.5"},          {1.0f, "1.0"},          {0.1f, "0.1"},
      {12.5f, "12.5"},        {100.0f, "100.0"},      {1234567.0f, "1234567.0"},
      {9999999.0f, "9999999.0"}, {1.0e7f, "1.0e7"},   {1.5e8f, "1.5e8"},
      {0.05f, "5.0e-2"},      {0.0625f, "6.25e-2"},   {0.09999999f, "9.999999e-2"},
      {1.0e-10f, "1.0e-10"},  {-0.5f, "-0.5"},        {-0.05f, "-5.0e-2"},
      {3.1415927f, "3.1415927"}, {0.3f, "0.3"},
  };
  for (const auto& c : cases) EXPECT_EQ(floatText(c.value), c.text) << c.text;
  EXPECT_EQ(floatText(std::numeric_limits<float>::quiet_NaN()), "NaN");
  EXPECT_EQ(floatText(std::numeric_limits<float>::infinity()), "Infinity");
}

TEST(EffectsPassesTest, FloatTextReadsBackAsTheSameFloat) {
  // The first two values are the rounded margins of the 4/3 and 16:9 windows, so printed margins
  // can be parsed back without loss.
  for (float v : {0.083333336f, 0.049999997f, 0.1f, 0.7f, 1.6f, 123.456f, 6.0e-5f}) {
    const std::string text = floatText(v);
    EXPECT_EQ(std::stof(text), v) << text;
  }
}

TEST(EffectsPassesTest, LetterboxMarginsCropTheSideThatOverhangs) {
  EXPECT_EQ(letterboxMargins(1600.0f / 1000.0f), Vec2(0.0f, 0.0f));
  EXPECT_EQ(letterboxMargins(1.6f), Vec2(0.0f, 0.0f));

  const Vec2 narrow = letterboxMargins(1600.0f / 1200.0f);
  EXPECT_EQ(narrow.x, 0.0f);
  // Here 1600/1200 = 4/3, and (4/3)/1.6 = 0.8333 of the height survives, so top and bottom each
  // lose 0.0833.
  EXPECT_NEAR(narrow.y, 0.5 * (1.0 - (4.0 / 3.0) / 1.6), 1e-6);

  const Vec2 wide = letterboxMargins(1920.0f / 1080.0f);
  EXPECT_NEAR(wide.x, 0.05, 1e-6);
  EXPECT_EQ(wide.y, 0.0f);

  // A window without height: the whole picture width is cropped by half on
  // each side; a 0/0 aspect compares equal to nothing and crops nothing.
  EXPECT_EQ(letterboxMargins(std::numeric_limits<float>::infinity()), Vec2(0.5f, 0.0f));
  EXPECT_EQ(letterboxMargins(std::numeric_limits<float>::quiet_NaN()), Vec2(0.0f, 0.0f));
}

TEST(EffectsPassesTest, MarginsArePrintedAsAPairWithoutSpaces) {
  EXPECT_EQ(showMargins({0.0f, 0.125f}), "(0.0,0.125)");
  EXPECT_EQ(showMargins(letterboxMargins(1600.0f / 1000.0f)), "(0.0,0.0)");
  EXPECT_THAT(showMargins(letterboxMargins(1600.0f / 1200.0f)),
              MatchesRegex("\\(0\\.0,8\\.33333[0-9]*e-2\\)"));
  EXPECT_THAT(showMargins(letterboxMargins(1920.0f / 1080.0f)),
              MatchesRegex("\\((5\\.0|4\\.99999[0-9]*)e-2,0\\.0\\)"));
}

TEST(EffectsPassesTest, OffsetVectorsAreStretchedVerticallyByTheDesignAspect) {
  // Only y is multiplied: 1.0 becomes 1.6, and a zero y stays zero whatever x is.
  EXPECT_EQ(aspectScaled({0.5f, 1.0f}), Vec2(0.5f, 1.6f));
  EXPECT_EQ(aspectScaled({-2.0f, 0.0f}), Vec2(-2.0f, 0.0f));
}

}  // namespace
}  // namespace quill::show

namespace quill::show {
namespace {

TEST(EffectsPassesTest, LetterboxQuadInsetsTextureCoordinatesOnly) {
  EXPECT_EQ(letterboxQuadVertices({0.0f, 0.0f}), fullscreenQuadVertices);
  // Margins (0.25, 0.125) put u at 0.25..0.75 and v at 0.125..0.875, while the positions stay at
  // the full -1..1 square.
  const Quad inset = letterboxQuadVertices({0.25f, 0.125f});
  const Quad expected{{
      {0.25f, 0.875f, -1.0f, 1.0f},
      {0.75f, 0.875f, 1.0f, 1.0f},
      {0.75f, 0.125f, 1.0f, -1.0f},
      {0.25f, 0.125f, -1.0f, -1.0f},
  }};
  EXPECT_EQ(inset, expected);
}

}  // namespace
}  // namespace quill::show
