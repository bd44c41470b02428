#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "../common/assets_gl_context.hpp"
#include "../common/failure.hpp"
#include "framework/gl_state.hpp"
#include "show/parts/rotor.hpp"
#include "util/errors.hpp"

namespace quill::show {
namespace {

using namespace quill::test;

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

// What a drawing sends down, as GL's feedback mode returns it after clipping
// to the view: per polygon a token and its vertex count, then x, y, z, w,
// r, g, b, a, s, t, r, q of each vertex.
std::vector<GLfloat> feedbackOf(const std::function<void()>& draw) {
  std::vector<GLfloat> buffer(1 << 18);
  glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_4D_COLOR_TEXTURE, buffer.data());
  glRenderMode(GL_FEEDBACK);
  draw();
  const GLint used = glRenderMode(GL_RENDER);
  EXPECT_GE(used, 0) << "feedback buffer overflow";
  buffer.resize(static_cast<std::size_t>(std::max(used, 0)));
  return buffer;
}

std::size_t polygonCount(const std::vector<GLfloat>& feedback) {
  std::size_t polygons = 0;
  for (std::size_t i = 0; i < feedback.size(); i += 2 + 12 * static_cast<std::size_t>(feedback[i + 1])) {
    EXPECT_EQ(feedback[i], static_cast<GLfloat>(GL_POLYGON_TOKEN));
    ++polygons;
  }
  return polygons;
}

using DrawB = std::function<void(const std::string& photo, int pairs)>;

struct CountType {
  const char* name;
  bool isSigned;
  DrawB draw;
};

// rotorPartB with the count in each of these types.
const std::vector<CountType>& countTypes() {
  static const std::vector<CountType> types{
      {"int", true, [](const std::string& p, int n) { rotorPartB(p, n); }},
      {"int8_t", true, [](const std::string& p, int n) { rotorPartB(p, static_cast<std::int8_t>(n)); }},
      {"unsigned char", false, [](const std::string& p, int n) { rotorPartB(p, static_cast<unsigned char>(n)); }},
      {"short", true, [](const std::string& p, int n) { rotorPartB(p, static_cast<short>(n)); }},
      {"unsigned", false, [](const std::string& p, int n) { rotorPartB(p, static_cast<unsigned>(n)); }},
      {"long long", true, [](const std::string& p, int n) { rotorPartB(p, static_cast<long long>(n)); }},
      {"uint64_t", false, [](const std::string& p, int n) { rotorPartB(p, static_cast<std::uint64_t>(n)); }},
  };
  return types;
}

// Negative counts only for the signed types: an unsigned type cannot hold one.
TEST_F(RotorGlTest, RotorPartBDrawsTheSameTrianglesForEveryCountType) {
  for (int pairs : {0, 1, 7, 9, 100, -1, -7, -100}) {
    // Each drawing from fresh cursors and integrators at the same clock.
    const auto drawn = [&](const std::function<void()>& draw) {
      rec::resetPlaybackCursors();
      rec::resetRateIntegrals();
      atScene(6100.0f);
      return feedbackOf(draw);
    };
    const std::vector<GLfloat> expected = drawn([&] { rotorPart("d.jpg", pairs); });
    // Clipping may split a triangle, but every sector reaches into the view;
    // a negative count draws nothing.
    if (pairs < 0) {
      EXPECT_TRUE(expected.empty()) << pairs;
    } else {
      ASSERT_GE(polygonCount(expected), static_cast<std::size_t>(2 * pairs)) << pairs;
    }
    for (const auto& type : countTypes()) {
      if (pairs < 0 && !type.isSigned) continue;
      EXPECT_EQ(drawn([&] { type.draw("d.jpg", pairs); }), expected) << type.name << " " << pairs;
    }
  }
}

TEST_F(RotorGlTest, RotorPartBFailsAsRotorPartDoes) {
  atScene(5000.0f);
  const std::string expected = test::failureOf<IoError>([] { rotorPart("bended.png", 7); });
  EXPECT_EQ(expected, "texture 'bended.png' not found!");
  for (const auto& type : countTypes())
    EXPECT_EQ(test::failureOf<IoError>([&] { type.draw("bended.png", 7); }), expected) << type.name;
}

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
