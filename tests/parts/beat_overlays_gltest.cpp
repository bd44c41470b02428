/*
 * Draws each beat overlay over a window frame cleared to one picture colour, then reads back the
 * middle and two opposite corners. It then checks which GL state an overlay leaves behind. A fresh
 * frame is prepared before each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "../common/postprocess_gl_context.hpp"
#include "framework/gl_state.hpp"
#include "show/parts/beat_overlays.hpp"

namespace quill::show {
namespace {

using namespace quill::test;

class BeatOverlaysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    freshWindowFrame();
  }
};

TEST_F(BeatOverlaysTest, OverlaysBlendTheirColourOverThePicture) {
  const Rgb8 picture{200, 100, 50};
  const struct {
    const char* name;
    std::function<void()> overlay;
    Rgb8 result;
  } cases[] = {
      {"dark 0", [] { darkOverlay(0.0f); }, picture},
      {"dark 0.5", [] { darkOverlay(0.5f); }, {100, 50, 25}},
      {"dark 1", [] { darkOverlay(1.0f); }, {0, 0, 0}},
      {"flash over 1", [] { colorOverlay(1.0f, 1.0f, 1.0f, 1.25f, 1.0f); }, {255, 255, 255}},
      {"flash, no envelope", [] { colorOverlay(1.0f, 1.0f, 1.0f, 5.0f, 0.0f); }, picture},
      {"flash 0.225", [] { colorOverlay(Rgb{1.0f, 1.0f, 1.0f}, 0.9f, 0.5f); }, {212, 135, 96}},
      {"white pulse", [] { whitePulseOverlay(1.0f, 1.0f); }, {255, 255, 255}},
      {"white 0", [] { whiteOverlay(0.0f); }, picture},
      {"negative alpha", [] { darkOverlay(-0.5f); }, picture},
      {"dark square 0.5", [] { darkOverlaySquare(std::sqrt(0.5f)); }, {100, 50, 25}},
      {"dark 1 - square", [] { darkOverlayOneMinusSquare(1.0f); }, picture},
  };
  for (const auto& c : cases) {
    // Cleared for each case, so no overlay lands on the previous one's result.
    glClearColor(picture[0] / 255.0f, picture[1] / 255.0f, picture[2] / 255.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    c.overlay();
    // The quad overhangs the 2D box: corners and middle are all covered.
    expectColour(windowPixel(windowWidth / 2, windowHeight / 2), c.result, c.name);
    expectColour(windowPixel(1, windowHeight - 1), c.result, c.name);
    expectColour(windowPixel(windowWidth - 1, 0), c.result, c.name);
  }
}

TEST_F(BeatOverlaysTest, OnlyBlendingIsSwitchedBack) {
  // Switched on first, so the test shows the overlay turning texturing and depth testing off.
  glEnable(GL_TEXTURE_2D);
  glEnable(GL_DEPTH_TEST);
  darkOverlay(0.25f);
  EXPECT_FALSE(glIsEnabled(GL_BLEND));
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
  EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
  GLint source = 0, destination = 0;
  GLboolean depthMask = GL_TRUE;
  GLfloat colour[4] = {};
  glGetIntegerv(GL_BLEND_SRC, &source);
  glGetIntegerv(GL_BLEND_DST, &destination);
  glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
  glGetFloatv(GL_CURRENT_COLOR, colour);
  // Expected to stay as the overlay left them: the blend function, depth writes off, and the
  // colour's alpha at the dark amount.
  EXPECT_EQ(source, GL_SRC_ALPHA);
  EXPECT_EQ(destination, GL_ONE_MINUS_SRC_ALPHA);
  EXPECT_FALSE(depthMask);
  EXPECT_FLOAT_EQ(colour[3], 0.25f);
}

}  // namespace
}  // namespace quill::show
