/*
 * Checks the fixed-function GL state that the show's draw set-ups leave behind: the projection
 * matrix, the selected modelview matrix, depth testing and the current colour. Each test starts
 * from reset GL state with a translated modelview matrix. The checks can then tell whether a
 * set-up loads the identity or only selects the matrix mode.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "../common/gl_query.hpp"
#include "../common/postprocess_gl_context.hpp"
#include "framework/gl_state.hpp"
#include "show/draw_state.hpp"
#include "show/overlay_colour.hpp"

namespace quill::show {
namespace {

using namespace quill::test;

struct DepthState {
  bool test;
  bool writes;
  GLint func;
};

// Reads the three depth settings the set-ups change. The test flag comes from glIsEnabled, the
// write mask from GL_DEPTH_WRITEMASK and the compare function from GL_DEPTH_FUNC.
DepthState depthState() {
  GLboolean mask = GL_FALSE;
  GLint func = 0;
  glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
  glGetIntegerv(GL_DEPTH_FUNC, &func);
  return {glIsEnabled(GL_DEPTH_TEST) == GL_TRUE, mask == GL_TRUE, func};
}

class OverlayStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    renderTargets();
    fw::resetGLState();
    glMatrixMode(GL_MODELVIEW);
    glTranslatef(1.0f, 2.0f, 3.0f);  // something the set-ups must replace
  }

  static void expectModelviewIdentitySelected() {
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
    EXPECT_EQ(glMatrix(GL_MODELVIEW_MATRIX),
              (std::array<GLfloat, 16>{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}));
  }
};

TEST_F(OverlayStateTest, Overlay2DIsTheBoxOfAspect1Point6WithoutDepth) {
  // Depth testing is switched on first, so the checks below prove that overlay2D turns it off.
  glEnable(GL_DEPTH_TEST);
  overlay2D();
  const auto p = glMatrix(GL_PROJECTION_MATRIX);
  EXPECT_FLOAT_EQ(p[0], 1.0f);    // x -1..1
  EXPECT_FLOAT_EQ(p[5], 1.6f);    // y -0.625..0.625
  EXPECT_FLOAT_EQ(p[10], -1.0f);  // z -1..1
  EXPECT_FLOAT_EQ(p[15], 1.0f);
  expectModelviewIdentitySelected();
  const DepthState d = depthState();
  EXPECT_FALSE(d.test);
  EXPECT_FALSE(d.writes);
}

TEST_F(OverlayStateTest, PerspectiveSetUpsUseTheHorizontalFieldOfView) {
  const struct {
    const char* name;
    void (*setUp)();
    float fov, nearPlane, farPlane;
  } cases[] = {
      {"90, 1, 10", [] { setPerspective3D(90.0f, 1.0f, 10.0f); }, 90.0f, 1.0f, 10.0f},
      {"fov 60", [] { setPerspectiveFov(60.0f); }, 60.0f, 0.1f, 20.0f},
      {"default", setDefaultPerspective, 35.0f, 0.1f, 20.0f},
  };
  for (const auto& c : cases) {
    // Depth writes and testing are cleared before each case so that every set-up must enable them
    // itself, instead of passing on state left by the case before it.
    glDepthMask(GL_FALSE);
    glDisable(GL_DEPTH_TEST);
    c.setUp();
    const auto p = glMatrix(GL_PROJECTION_MATRIX);
    // Worked example for the 90, 1, 10 case: tan 45° = 1, so p[0] = 1, p[5] = 1.6 and p[14] =
    // -2·10·1/9 ≈ -2.222.
    const double cotHalf = 1.0 / std::tan(c.fov * 0.5 * M_PI / 180.0);
    EXPECT_NEAR(p[0], cotHalf, 1e-4) << c.name;
    EXPECT_NEAR(p[5], cotHalf * 1.6, 1e-4) << c.name;
    EXPECT_NEAR(p[14], -2.0 * c.farPlane * c.nearPlane / (c.farPlane - c.nearPlane), 1e-4) << c.name;
    expectModelviewIdentitySelected();
    const DepthState d = depthState();
    EXPECT_TRUE(d.test) << c.name;
    EXPECT_TRUE(d.writes) << c.name;
    EXPECT_EQ(d.func, GL_LESS) << c.name;
  }
}

TEST_F(OverlayStateTest, ColourSettersPassTheConvertedTriple) {
  std::array<GLfloat, 4> colour{};
  // HSV 120°, full saturation, value 0.5 is pure green at half strength, so the expected colour is
  // (0, 0.5, 0), with alpha passed through as 0.25.
  colorFromModelA(HsvDegrees{120.0f, 1.0f, 0.5f}, 0.25f);
  glGetFloatv(GL_CURRENT_COLOR, colour.data());
  EXPECT_EQ(colour, (std::array<GLfloat, 4>{0.0f, 0.5f, 0.0f, 0.25f}));
  // HSL 0°, full saturation, lightness 0.5 is pure red. Only the three colour channels are checked
  // here.
  colorFromModel(HslDegrees{0.0f, 1.0f, 0.5f});
  glGetFloatv(GL_CURRENT_COLOR, colour.data());
  EXPECT_EQ(colour[0], 1.0f);
  EXPECT_EQ(colour[1], 0.0f);
  EXPECT_EQ(colour[2], 0.0f);
  colorRGBA(Rgb{0.25f, 0.5f, 2.0f}, 0.75f);  // nothing clamps the triple
  glGetFloatv(GL_CURRENT_COLOR, colour.data());
  EXPECT_EQ(colour, (std::array<GLfloat, 4>{0.25f, 0.5f, 2.0f, 0.75f}));
  colorRGB(Rgb{0.1f, 0.2f, 0.3f});
  glGetFloatv(GL_CURRENT_COLOR, colour.data());
  EXPECT_EQ(colour[0], 0.1f);
  EXPECT_EQ(colour[1], 0.2f);
  EXPECT_EQ(colour[2], 0.3f);
}

}  // namespace
}  // namespace quill::show
