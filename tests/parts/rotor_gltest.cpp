#include <gtest/gtest.h>

#include <string>

#include "assets_gl_context.hpp"
#include "framework/gl_state.hpp"
#include "show/parts/rotor.hpp"
#include "util/errors.hpp"

namespace quill::show {
namespace {

using namespace testing;

class RotorGlTest : public ShowClockGlTest {
 protected:
  void SetUp() override {
    ShowClockGlTest::SetUp();
    fw::resetGLState();
    glViewport(0, 0, viewWidth, viewHeight);
    glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
};

TEST_F(RotorGlTest, TheFanCoversTheWholeView) {
  for (int pairs : {7, 9}) {
    atScene(3428.5714f + 1000.0f * static_cast<float>(pairs));
    glClear(GL_COLOR_BUFFER_BIT);
    rotorPart("c.jpg", pairs);
    const Pixels out = readView();
    for (std::size_t i = 0; i < out.size(); i += 4)
      ASSERT_FALSE(out[i] == 255 && out[i + 1] == 0 && out[i + 2] == 255) << "pixel " << i / 4 << " n " << pairs;
  }
}

TEST_F(RotorGlTest, LeavesTheStateItDrewWith) {
  atScene(5000.0f);
  glEnable(GL_BLEND);
  rotorPart("b.jpg", 7);
  EXPECT_EQ(fw::currentProgramName(), std::nullopt);
  EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
  GLint bound = 0, minFilter = 0, depthMask = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
  glGetIntegerv(GL_DEPTH_WRITEMASK, &depthMask);
  EXPECT_EQ(static_cast<GLuint>(bound), fw::findTexture("b.jpg").tex_object);
  EXPECT_EQ(minFilter, GL_LINEAR);
  EXPECT_EQ(depthMask, GL_TRUE);
  // Both integrators exist after the first call.
  const auto integrals = rec::rateIntegralsVar().read();
  EXPECT_TRUE(integrals.contains("rotspeed"));
  EXPECT_TRUE(integrals.contains("innerrotspeed"));
}

TEST_F(RotorGlTest, AnUnregisteredPhotoFailsBeforeDrawing) {
  atScene(5000.0f);
  try {
    rotorPart("bended.png", 7);
    FAIL() << "no error";
  } catch (const IoError& e) {
    EXPECT_EQ(std::string(e.what()), "texture 'bended.png' not found!");
  }
  const Pixels out = readView();
  EXPECT_EQ(out[0], 255);  // still the clear colour
  EXPECT_EQ(out[1], 0);
}

}  // namespace
}  // namespace quill::show
