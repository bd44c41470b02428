/*
 * Tests layerValues, which turns a layer's constants, an angle and two controller values into a
 * window centre, size, rotation and grey. The centre is kept as an offset from 0.5, which is why
 * each check adds 0.5.
 */
#include <gtest/gtest.h>

#include "show/parts/pass_values.hpp"

namespace quill::show {
namespace {

TEST(LayersValuesTest, WindowCircleAndSize) {
  const LayerValues home = layerValues(szinesforgoConstants, 0.0, 0.0f, 1.0f);
  EXPECT_FLOAT_EQ(0.5f + home.cx, 0.7f);
  EXPECT_FLOAT_EQ(0.5f + home.cy, 0.5f);
  EXPECT_FLOAT_EQ(home.w, 1.0f);
  EXPECT_FLOAT_EQ(home.h, 1.9f);
  EXPECT_EQ(home.rotationDegrees, 0.0f);

  // theta = -pi/2 at angle (pi/2) / 1.73737.
  const double quarter = 1.5707963267948966 / 1.73737;
  // Between the two angles the centre moves from (0.7, 0.5) to (0.5, 0.3), a quarter of the way
  // round a 0.2 circle about the middle. The width falls from 1.0 to 0.1 and the height from 1.9
  // to 1.0.
  const LayerValues turned = layerValues(szinesforgoConstants, quarter, 0.0f, 1.0f);
  EXPECT_NEAR(0.5f + turned.cx, 0.5f, 1e-6f);
  EXPECT_NEAR(0.5f + turned.cy, 0.3f, 1e-6f);
  EXPECT_NEAR(turned.w, 0.1f, 1e-5f);
  EXPECT_NEAR(turned.h, 1.0f, 1e-5f);
  // The rotation is 2.5 times the angle, converted to degrees.
  EXPECT_NEAR(turned.rotationDegrees, 2.5 * quarter * 57.29578, 1e-4);

  // Controller 12 grows the window.
  const LayerValues grown = layerValues(szinesforgoConstants, 0.0, 0.5f, 1.0f);
  // A controller 12 value of 0.5 adds 0.5 to both sides: 1.0 becomes 1.5 and 1.9 becomes 2.4.
  EXPECT_FLOAT_EQ(grown.w, 1.5f);
  EXPECT_FLOAT_EQ(grown.h, 2.4f);
}

TEST(LayersValuesTest, GreyFollowsControllerThirteen) {
  const struct {
    const LayerConstants* layer;
    float c, grey;
  } cases[] = {{&szinesforgoConstants, 0.0f, 0.0f},  {&szinesforgoConstants, 1.0f, 0.75f},
               {&szinesforgo2Constants, 1.0f, 0.85f}, {&szinesforgoConstants, 0.25f, 0.75f * 0.125f}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(layerValues(*c.layer, 1.0, 0.0f, c.c).grey, c.grey) << c.c;
}

TEST(LayersValuesTest, TheTwoLayersDifferOnlyInTheirConstants) {
  EXPECT_STREQ(szinesforgoConstants.texture, "szines01.jpg");
  EXPECT_STREQ(szinesforgoConstants.rateRecording, "mu1");
  EXPECT_STREQ(szinesforgoConstants.shape.recording, "mu");
  EXPECT_STREQ(szinesforgoConstants.integrator, "szinesforgo");
  EXPECT_STREQ(szinesforgo2Constants.texture, "moire02.jpg");
  EXPECT_STREQ(szinesforgo2Constants.rateRecording, "chi1");
  EXPECT_STREQ(szinesforgo2Constants.shape.recording, "chi");
  EXPECT_STREQ(szinesforgo2Constants.integrator, "szinesforgo2");
  // Equal inputs give equal geometry, so only the names and the grey depend on which layer is
  // used.
  const LayerValues a = layerValues(szinesforgoConstants, 3.3, 0.2f, 1.0f);
  const LayerValues b = layerValues(szinesforgo2Constants, 3.3, 0.2f, 1.0f);
  EXPECT_EQ(a.cx, b.cx);
  EXPECT_EQ(a.w, b.w);
  EXPECT_EQ(a.rotationDegrees, b.rotationDegrees);
}

}  // namespace
}  // namespace quill::show
