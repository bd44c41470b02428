/*
 * Checks the geometry helpers of the effect passes against a 1.6 design aspect: letterboxMargins
 * gives the crop on each side for a window aspect, showMargins prints that crop, aspectScaled
 * stretches an offset's y by 1.6, and letterboxQuadVertices moves only the quad's texture
 * coordinates inward by the margins.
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

TEST(EffectsPassesTest, LetterboxMarginsCropTheSideThatOverhangs) {
  EXPECT_EQ(letterboxMargins(1600.0f / 1000.0f), Vec2(0.0f, 0.0f));
  EXPECT_EQ(letterboxMargins(1.6f), Vec2(0.0f, 0.0f));

  const Vec2 narrow = letterboxMargins(1600.0f / 1200.0f);
  EXPECT_EQ(narrow.x, 0.0f);
  // A 4/3 window is narrower than 1.6, so the height is cropped: (4/3)/1.6 = 0.8333 of it is kept,
  // leaving 0.0833 on each of top and bottom.
  EXPECT_NEAR(narrow.y, 0.5 * (1.0 - (4.0 / 3.0) / 1.6), 1e-6);

  const Vec2 wide = letterboxMargins(1920.0f / 1080.0f);
  // 16:9 is wider than 1.6, so 1.6/1.7778 = 0.9 of the width is kept and 0.05 is cropped on each
  // side.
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
  // The regex lets the float nearest 1/12 print in exponent form with any number of trailing
  // digits.
  EXPECT_THAT(showMargins(letterboxMargins(1600.0f / 1200.0f)),
              MatchesRegex("\\(0\\.0,8\\.33333[0-9]*e-2\\)"));
  EXPECT_THAT(showMargins(letterboxMargins(1920.0f / 1080.0f)),
              MatchesRegex("\\((5\\.0|4\\.99999[0-9]*)e-2,0\\.0\\)"));
}

TEST(EffectsPassesTest, OffsetVectorsAreStretchedVerticallyByTheDesignAspect) {
  EXPECT_EQ(aspectScaled({0.5f, 1.0f}), Vec2(0.5f, 1.6f));
  EXPECT_EQ(aspectScaled({-2.0f, 0.0f}), Vec2(-2.0f, 0.0f));
}

}  // namespace
}  // namespace quill::show

namespace quill::show {
namespace {

TEST(EffectsPassesTest, LetterboxQuadInsetsTextureCoordinatesOnly) {
  EXPECT_EQ(letterboxQuadVertices({0.0f, 0.0f}), fullscreenQuadVertices);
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
