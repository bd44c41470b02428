/*
 * Runs the GL state helpers against a live context chosen by test::useGLContext and reads the
 * results back with glGet queries. Each test starts with windowSizeVar at 800x600, which the
 * viewport helpers read, and the fixture clears it afterwards. The tests cover resetGLState, the
 * letterbox viewports, texture wrapping, the ortho and perspective projection loaders, the vsync
 * call and the capability checks on the running context.
 */
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>

#include "framework/capabilities.hpp"
#include "framework/gl_state.hpp"
#include "framework/glext.hpp"
#include "framework/projection.hpp"
#include "framework/viewport.hpp"
#include "framework/swap_interval.hpp"
#include "texture_gl_fixture.hpp"

// Last: Xlib's macros (None, Bool, ...) clash with names in the headers above.
#include <GL/glx.h>
#include <X11/Xlib.h>

namespace quill::fw {
namespace {

using Matrix = std::array<GLfloat, 16>;

// GL returns matrices in column-major order, so element i is compared directly with a tolerance of
// 1e-5.
void expectMatrix(const Matrix& got, const Matrix& want) {
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(got[i], want[i], 1e-5) << "element " << i;
}

const Matrix identity{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// Reads four-integer state such as GL_VIEWPORT or GL_SCISSOR_BOX.
std::array<GLint, 4> integers4(GLenum name) {
  std::array<GLint, 4> v{};
  glGetIntegerv(name, v.data());
  return v;
}

class GLState : public ::testing::Test {
 protected:
  void SetUp() override {
    test::useGLContext();
    // At 800x600, a 1.6 aspect fits as 800x500, which leaves 50 rows above and below.
    windowSizeVar().write({800, 600});
  }
  void TearDown() override { windowSizeVar().clear(); }
};

// Each of four texture units gets a bound texture with clamped wrapping and three targets enabled.
// Several global states are also moved off their defaults, so that a single resetGLState call has
// to restore all of them.
TEST_F(GLState, ResetRestoresTheFixedFrameState) {
  GLuint textures[4];
  glGenTextures(4, textures);
  // Leave behind everything a frame could change.
  for (GLenum unit = 0; unit < 4; ++unit) {
    ext::glActiveTextureARB(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, textures[unit]);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_TEXTURE_1D);
    glEnable(GL_TEXTURE_CUBE_MAP);
  }
  ext::glActiveTextureARB(GL_TEXTURE0);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  // The active unit is moved to unit 2 after the texture environment is set on unit 0.
  ext::glActiveTextureARB(GL_TEXTURE2);
  glMatrixMode(GL_PROJECTION);
  glScalef(2, 3, 4);
  glMatrixMode(GL_MODELVIEW);
  glTranslatef(1, 2, 3);
  glColor4f(1, 0, 0, 0.5f);
  glEnable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glDepthFunc(GL_GREATER);
  glDepthMask(GL_FALSE);
  glEnable(GL_SCISSOR_TEST);
  glViewport(1, 2, 3, 4);
  ext::glActiveTextureARB(GL_TEXTURE0);

  resetGLState();

  EXPECT_EQ(test::glInteger(GL_MATRIX_MODE), GL_MODELVIEW);
  expectMatrix(test::glMatrix(GL_PROJECTION_MATRIX), identity);
  expectMatrix(test::glMatrix(GL_MODELVIEW_MATRIX), identity);
  std::array<GLfloat, 4> colour{};
  glGetFloatv(GL_CURRENT_COLOR, colour.data());
  EXPECT_EQ(colour, (std::array<GLfloat, 4>{1, 1, 1, 1}));
  // Leaves unit 3 active, so the active unit is set back to unit 0 and the state is reset again
  // before the active unit is checked.
  for (GLenum unit = 0; unit < 4; ++unit) {
    ext::glActiveTextureARB(GL_TEXTURE0 + unit);
    for (GLenum target : {GL_TEXTURE_1D, GL_TEXTURE_2D, GL_TEXTURE_CUBE_MAP})
      EXPECT_FALSE(glIsEnabled(target)) << "unit " << unit << " target " << target;
    EXPECT_EQ(test::texParameter(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S), GL_REPEAT) << unit;
    EXPECT_EQ(test::texParameter(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T), GL_REPEAT) << unit;
  }
  ext::glActiveTextureARB(GL_TEXTURE0);
  resetGLState();
  EXPECT_EQ(test::glInteger(GL_ACTIVE_TEXTURE), GL_TEXTURE0);
  GLint env = 0;
  glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &env);
  EXPECT_EQ(env, GL_MODULATE);
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_EQ(test::glInteger(GL_DEPTH_FUNC), GL_LESS);
  EXPECT_EQ(test::glInteger(GL_DEPTH_WRITEMASK), GL_TRUE);
  EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
  // Matches setWindowViewport: 800x500 centred vertically at y = 50.
  EXPECT_EQ(integers4(GL_VIEWPORT), (std::array<GLint, 4>{0, 50, 800, 500}));
  for (GLenum unit = 0; unit < 4; ++unit) glBindTexture(GL_TEXTURE_2D, 0);
  glDeleteTextures(4, textures);
}

// Scissoring is switched on before each helper, so the case also shows whether the helper turns it
// off. Only setLetterboxScissor leaves it on, with a full-window viewport and the scissor box on
// the letterbox.
TEST_F(GLState, ViewportsFollowTheWindowSize) {
  struct Case {
    void (*set)();
    std::array<GLint, 4> viewport;
    bool scissor;
  };
  const Case cases[] = {
      {setWindowViewport, {0, 50, 800, 500}, false},
      {setOffscreenViewport, {0, 0, 800, 500}, false},
      {setFullWindowViewport, {0, 0, 800, 600}, false},
      {setLetterboxScissor, {0, 0, 800, 600}, true},
  };
  for (const auto& c : cases) {
    glEnable(GL_SCISSOR_TEST);
    c.set();
    EXPECT_EQ(integers4(GL_VIEWPORT), c.viewport);
    EXPECT_EQ(glIsEnabled(GL_SCISSOR_TEST), c.scissor ? GL_TRUE : GL_FALSE);
  }
  setLetterboxScissor();
  EXPECT_EQ(integers4(GL_SCISSOR_BOX), (std::array<GLint, 4>{0, 50, 800, 500}));
  // 960x540 is wider than 1.6, so the height is kept and the view is pillarboxed: 540 * 1.6 = 864
  // wide and (960 - 864) / 2 = 48 from the left.
  windowSizeVar().write({960, 540});
  setWindowViewport();
  EXPECT_EQ(integers4(GL_VIEWPORT), (std::array<GLint, 4>{48, 0, 864, 540}));
  // The 864x540 size still comes from the window size, but it is centred in the given 1000x600:
  // (1000 - 864) / 2 = 68 and (600 - 540) / 2 = 30.
  setCentredViewport(1000, 600);
  EXPECT_EQ(integers4(GL_VIEWPORT), (std::array<GLint, 4>{68, 30, 864, 540}));
  disableScissor();
}

// GL_TEXTURE_WRAP_R is set even on a 2D texture.
TEST_F(GLState, TextureWrapSetsAllThreeCoordinates) {
  GLuint tex = 0;
  glGenTextures(1, &tex);
  glBindTexture(GL_TEXTURE_2D, tex);
  setTextureWrap(GL_TEXTURE_2D, GL_CLAMP);
  for (GLenum p : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T, GL_TEXTURE_WRAP_R})
    EXPECT_EQ(test::texParameter(GL_TEXTURE_2D, p), GL_CLAMP) << p;
  glBindTexture(GL_TEXTURE_2D, 0);
  glDeleteTextures(1, &tex);
}

TEST_F(GLState, OrthoHelpersLoadTheDesignAspectView) {
  glEnable(GL_DEPTH_TEST);
  glMatrixMode(GL_MODELVIEW);
  glTranslatef(5, 5, 5);
  // The resulting projection scales y by 1.6 and z by -1, which is a -1..1 box narrowed vertically
  // to the 1.6 aspect. The modelview translation is cleared, the mode ends as modelview and depth
  // testing is off.
  withProjection(setOrtho);
  const Matrix ortho{1, 0, 0, 0, 0, 1.6f, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1};
  expectMatrix(test::glMatrix(GL_PROJECTION_MATRIX), ortho);
  expectMatrix(test::glMatrix(GL_MODELVIEW_MATRIX), identity);
  EXPECT_EQ(test::glInteger(GL_MATRIX_MODE), GL_MODELVIEW);
  EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));

  // projectOrthoWide replaces the projection, because its result ignores the earlier ortho. It
  // narrows x by 1/1.6 = 0.625 instead of y, and leaves the projection matrix mode selected.
  projectOrthoWide();
  EXPECT_EQ(test::glInteger(GL_MATRIX_MODE), GL_PROJECTION);
  expectMatrix(test::glMatrix(GL_PROJECTION_MATRIX), {1 / 1.6f, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 0, 0, 0, 0, 1});
  // Without a reset, a second ortho multiplies the first.
  setOrtho();
  // The product of both: x 0.625 * 1 = 0.625, y 1 * 1.6 = 1.6, and z -1 * -1 = 1.
  expectMatrix(test::glMatrix(GL_PROJECTION_MATRIX), {1 / 1.6f, 0, 0, 0, 0, 1.6f, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
  glMatrixMode(GL_MODELVIEW);
}

TEST_F(GLState, PerspectiveHelpersLoadFrustumsAndTurnDepthOn) {
  glDisable(GL_DEPTH_TEST);
  glDepthFunc(GL_ALWAYS);
  // A 90-degree horizontal field of view at near 0.1 gives right = 0.1 and top = 0.1 / 1.6 =
  // 0.0625. The frustum then has 2n / (r - l) = 1 and 2n / (t - b) = 1.6. The helper also turns
  // depth testing on with GL_LESS.
  withProjection([] { setPerspective(90, 0.1f, 20); });
  const float n = 0.1f, f = 20;
  expectMatrix(test::glMatrix(GL_PROJECTION_MATRIX),
               {1, 0, 0, 0, 0, 1.6f, 0, 0, 0, 0, -(f + n) / (f - n), -1, 0, 0, -2 * f * n / (f - n), 0});
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_EQ(test::glInteger(GL_DEPTH_FUNC), GL_LESS);

  // A 90-degree vertical field of view at near 1 gives top = 1 and right = 1.6, so x is scaled by
  // 1 / 1.6. With near 1 and far 10, the depth terms are -11/9 and -20/9.
  withProjection([] { setPerspectiveVerticalRange(90, {1, 10}); });
  expectMatrix(test::glMatrix(GL_PROJECTION_MATRIX),
               {1 / 1.6f, 0, 0, 0, 0, 1, 0, 0, 0, 0, -11.0f / 9, -1, 0, 0, -20.0f / 9, 0});
}

int xErrors = 0;
// Returning 0 lets Xlib carry on after an error, so errors are only counted.
int countXError(Display*, XErrorEvent*) {
  ++xErrors;
  return 0;
}

TEST_F(GLState, SwapIntervalOnlyThroughListedExtensions) {
  // Under Xvfb no swap control is listed; an unlisted call raises an X error,
  // which would end the show.
  Display* display = glXGetCurrentDisplay();
  ASSERT_NE(display, nullptr);
  xErrors = 0;
  // The handler is swapped in for the two calls only; XSync forces any pending error to arrive
  // before the previous handler is restored.
  const auto previous = XSetErrorHandler(countXError);
  enableVSync();
  enableVSync();
  XSync(display, False);
  XSetErrorHandler(previous);
  EXPECT_EQ(xErrors, 0);
}

// With no arguments the checks pass on this context and set npotAllowedVar to true; the final
// write leaves it true for later tests.
TEST_F(GLState, MesaContextPassesTheCapabilityChecks) {
  npotAllowedVar().clear();
  EXPECT_NO_THROW(runCapabilityChecks({}));
  EXPECT_TRUE(npotAllowedVar().read());
  npotAllowedVar().write(true);
}

}  // namespace
}  // namespace quill::fw
