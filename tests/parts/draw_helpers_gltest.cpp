/*
 * Checks the marker drawn by loopRangeMarker by reading window pixels after a real draw. SetUp
 * clears the frame and puts fake music at 5000 ms, and TearDown puts the loop flag and play range
 * back, so each test starts from the same flag, range and time.
 */
#include <gtest/gtest.h>

#include "../common/postprocess_gl_context.hpp"
#include "audio/fake_audio.hpp"
#include "framework/gl_state.hpp"
#include "framework/shader.hpp"
#include "show/parts/draw_helpers.hpp"

namespace quill::show {
namespace {

using namespace quill::test;

// The disc's centre (0.75, 0.45) in window pixels of the whole 400x300 window
// under the 2D box x -1..1, y -0.625..0.625; the radius 0.065 is 13 pixels wide.
constexpr int markerX = 350;
constexpr int markerY = 258;

class LoopRangeMarkerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    freshWindowFrame();
    audio::useFakeAudio().setMusicMs(5000.0f);  // beat 7
  }
  void TearDown() override {
    state::loopFlagVar().write(false);
    state::playRangeVar().write({0.0f, state::initialPlayRangeEnd()});
  }
};

TEST_F(LoopRangeMarkerTest, DrawsARedDiscWhileTheFlagIsSetInsideTheRange) {
  state::loopFlagVar().write(true);
  loopRangeMarker();
  expectColour(windowPixel(markerX, markerY), {255, 0, 0}, "disc centre");
  expectColour(windowPixel(markerX + 10, markerY), {255, 0, 0}, "inside the rim");
  // Sixteen pixels out is three past the 13 pixel radius, so this pixel lies clear of the rim.
  expectColour(windowPixel(markerX + 16, markerY), {0, 0, 0}, "outside the rim");
  // The draw must unbind its program and leave red as the current colour, which later
  // fixed-function drawing would pick up.
  EXPECT_FALSE(fw::currentProgramVar().read().has_value());
  GLfloat colour[4] = {};
  glGetFloatv(GL_CURRENT_COLOR, colour);
  EXPECT_EQ(colour[0], 1.0f);
  EXPECT_EQ(colour[1], 0.0f);
}

// Both calls draw onto the same frame, so a black centre shows that neither of them drew.
TEST_F(LoopRangeMarkerTest, DrawsNothingWithoutTheFlagOrOutsideTheRange) {
  state::loopFlagVar().write(false);
  loopRangeMarker();
  state::loopFlagVar().write(true);
  state::playRangeVar().write({0.0f, 7.0f});  // beat 7 is the end: outside
  loopRangeMarker();
  expectColour(windowPixel(markerX, markerY), {0, 0, 0}, "disc centre");
}

}  // namespace
}  // namespace quill::show
