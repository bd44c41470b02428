/*
 * GL tests for the szinezo, blur16 and lcd pass steps: each must make its named program current,
 * point its sampler at unit 0, set its uniforms to exactly what the pure value functions give for
 * the same scene time and recorded controllers, and draw the source picture. The fixture uploads a
 * test picture to unit 0 and sets up the 2D overlay state first, and uniforms are read back from
 * the linked programs.
 */
#include <gtest/gtest.h>

#include "../common/assets_gl_context.hpp"
#include "assets_picture.hpp"
#include "show/draw_state.hpp"
#include "show/parts/pass_values.hpp"
#include "show/parts/passes.hpp"

namespace quill::show {
namespace {

using namespace quill::test;

// The set-up a pass step gets from the chain: unit 0 holding the previous
// image, 2D texturing on, the 2D box, depth off.
class PassesGlTest : public ShowClockGlTest {
 protected:
  void SetUp() override {
    ShowClockGlTest::SetUp();
    // Uploaded with linear filtering, so the lcd test can see that its pass switches the source to
    // nearest.
    source_ = uploadPicture(testPicture(5), GL_LINEAR);
    fw::ext::glActiveTextureARB(GL_TEXTURE0);
    overlay2D();
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, source_);
    // A transparent black target means any brightness read back comes from the pass itself.
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  void TearDown() override {
    fw::useNoProgram();
    glDisable(GL_TEXTURE_2D);
  }

  // Reads the value GL holds for the uniform; the four-slot buffer takes any vector size, and only
  // the first components are returned.
  static float uniformFloat(const std::string& program, const std::string& name) {
    float v[4] = {};
    fw::ext::glGetUniformfvARB(fw::programObject(program), fw::uniformLocation(program, name), v);
    return v[0];
  }
  static Vec2 uniformVec2(const std::string& program, const std::string& name) {
    float v[4] = {};
    fw::ext::glGetUniformfvARB(fw::programObject(program), fw::uniformLocation(program, name), v);
    return {v[0], v[1]};
  }
  static int uniformInt(const std::string& program, const std::string& name) {
    GLint v[4] = {};
    fw::ext::glGetUniformivARB(fw::programObject(program), fw::uniformLocation(program, name), v);
    return v[0];
  }

  GLuint source_ = 0;
};

TEST_F(PassesGlTest, SzinezoAtTheStartDrawsTheImageInGrey) {
  // At scene time 0 szinezoValues gives boost 0 and hue 0, so each pixel's red, green and blue
  // must agree within 1.
  atScene(0.0f);
  szinezoPass(0.0f);
  EXPECT_EQ(fw::currentProgramName(), std::optional<std::string>("szinezo"));
  EXPECT_EQ(uniformInt("szinezo", "tex"), 0);
  EXPECT_EQ(uniformFloat("szinezo", "boost_saturation"), 0.0f);
  EXPECT_EQ(uniformFloat("szinezo", "hue_offset"), 0.0f);
  const Pixels out = readView();
  double brightness = 0;
  for (std::size_t i = 0; i < out.size(); i += 4) {
    ASSERT_NEAR(out[i], out[i + 1], 1);
    ASSERT_NEAR(out[i + 1], out[i + 2], 1);
    brightness += out[i];
  }
  EXPECT_GT(brightness, 0.0);  // the picture is there, only without colour
}

TEST_F(PassesGlTest, SzinezoFollowsTheRecordingFromBeat8) {
  // 1500 ms lies in the ramp, 5000 and 30000 after beat 8; the equality is exact because the pass
  // and the check compute the same function from the same inputs.
  for (float s : {1500.0f, 5000.0f, 30000.0f}) {
    atScene(s);
    szinezoPass(s);
    // Track 19 then track 8, in the argument order szinezoValues takes.
    const auto beta = rec::sampleTracks("beta", {19, 8});  // the same instant
    const SzinezoValues v = szinezoValues(s, beta[0], beta[1]);
    EXPECT_EQ(uniformFloat("szinezo", "boost_saturation"), v.boostSaturation) << s;
    EXPECT_EQ(uniformFloat("szinezo", "hue_offset"), v.hueOffset) << s;
  }
}

TEST_F(PassesGlTest, Blur16WritesTheOffsetOfGamma) {
  for (float s : {0.0f, 12000.0f, 40000.0f}) {
    atScene(s);
    blur16Pass();
    const auto gamma = rec::sampleTracks("gamma", {9, 20});
    EXPECT_EQ(fw::currentProgramName(), std::optional<std::string>("blur16"));
    EXPECT_EQ(uniformInt("blur16", "tex"), 0);
    EXPECT_EQ(uniformVec2("blur16", "dv"), blur16Dv(gamma[0], gamma[1])) << s;
  }
}

TEST_F(PassesGlTest, LcdWritesItsUniformsAndLeavesTheSourceNearest) {
  lcdPass(0.0f);
  const LcdValues v = lcdValues(0.0f, viewWidth, viewHeight);
  EXPECT_EQ(fw::currentProgramName(), std::optional<std::string>("lcd"));
  EXPECT_EQ(uniformVec2("lcd", "resolution"), Vec2(viewWidth, viewHeight));
  EXPECT_EQ(uniformVec2("lcd", "halfpixel1"), v.halfpixel1);
  EXPECT_EQ(uniformVec2("lcd", "halfpixel2"), v.halfpixel2);
  EXPECT_EQ(uniformVec2("lcd", "halfpixel3"), v.halfpixel3);
  GLint minFilter = 0, magFilter = 0;
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &magFilter);
  EXPECT_EQ(minFilter, GL_NEAREST);
  EXPECT_EQ(magFilter, GL_NEAREST);
  // A mean green above 1 shows that the picture was drawn.
  EXPECT_GT(meanColour(readView())[1], 1.0);
}

}  // namespace
}  // namespace quill::show
