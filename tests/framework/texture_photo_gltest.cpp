// The whole road: a photo and a shader pair packed into an archive, the
// framework started, the photo drawn through the shader into the window and
// read back from it.
#include <gtest/gtest.h>

#include <cstdlib>

#include "framework/base.hpp"
#include "framework/shader.hpp"
#include "framework/texture.hpp"
#include "framework/uniform.hpp"
#include "texture_gl_fixture.hpp"
#include "util/exit.hpp"
#include "util/output.hpp"

namespace quill::fw {
namespace {

constexpr int windowWidth = 320;
constexpr int windowHeight = 200;

void startup() {
  registerTextures({"photo.png"});
  loadShaders({"photo"}, {"photo"});
  linkShaderPrograms({{"photo", {{"photo"}, {"photo"}}}});
  if (!programLinked("photo")) throw MessageError("photo program did not link");
}

// The colour at window pixel (x, y), y counted from the top.
std::array<int, 3> windowPixel(int x, int y) {
  std::uint8_t rgba[4] = {};
  glReadBuffer(GL_BACK);
  glReadPixels(x, windowHeight - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  return {rgba[0], rgba[1], rgba[2]};
}

void frame() {
  useProgramByName("photo");
  setUniform(uniformLocation("photo", "photo"), std::int32_t{0});
  setFloatUniform(uniformLocation("photo", "gain"), 1.0f);
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, findTexture("photo.png").tex_object);
  glDisable(GL_DEPTH_TEST);
  // The picture's top row is texture row t = 0: it goes to the top of the window.
  glBegin(GL_QUADS);
  glTexCoord2f(0, 1); glVertex2f(-1, -1);
  glTexCoord2f(1, 1); glVertex2f(1, -1);
  glTexCoord2f(1, 0); glVertex2f(1, 1);
  glTexCoord2f(0, 0); glVertex2f(-1, 1);
  glEnd();
  useNoProgram();

  struct Probe {
    int x, y;
    std::array<int, 3> colour;
  };
  const Probe probes[] = {{80, 50, {220, 30, 30}}, {240, 50, {30, 200, 40}},
                          {80, 150, {40, 40, 210}}, {240, 150, {230, 220, 40}}};
  for (const Probe& p : probes) {
    const auto seen = windowPixel(p.x, p.y);
    for (int k = 0; k < 3; ++k) {
      if (std::abs(seen[k] - p.colour[k]) > 6) {
        printErrorLine("pixel (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ") is " +
                       std::to_string(seen[0]) + " " + std::to_string(seen[1]) + " " + std::to_string(seen[2]));
        exitProcess(2);
      }
    }
  }
  printErrorLine("photo seen");
  requestQuit();
}

TEST(TexturePhoto, DrawsThePhotoThroughItsShaderIntoTheWindow) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        test::useFixtureArchive();
        runFramework(PixelSize{windowWidth, windowHeight}, "Quillborne", startup, frame);
      },
      ::testing::ExitedWithCode(0), "photo seen");
}

}  // namespace
}  // namespace quill::fw
