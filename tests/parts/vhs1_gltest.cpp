/*
 * Tests the "vhs1" program, which reads the picture on texture unit 0 and a one-dimensional
 * "deform" line texture on unit 1. Each draw builds a line texture whose rows all hold the same
 * texel, so every pixel row is deformed alike. An all-zero texel must give back the picture
 * unchanged. A change to any single byte, compared with a base draw, must change more than 1% of
 * the pixels.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "../common/assets_gl_context.hpp"
#include "assets_picture.hpp"
#include "show/parts/line_texture.hpp"

namespace quill::show {
namespace {

using namespace quill::test;

// A line texture whose every row holds the same texel.
GLuint uniformLine(const RowTexel& texel) {
  // The texture has one texel per pixel row, viewHeight long, and is left bound to GL_TEXTURE_1D.
  std::vector<std::uint8_t> bytes;
  for (int i = 0; i < viewHeight; ++i) bytes.insert(bytes.end(), texel.begin(), texel.end());
  GLuint tex = 0;
  glGenTextures(1, &tex);
  glBindTexture(GL_TEXTURE_1D, tex);
  glTexImage1D(GL_TEXTURE_1D, 0, GL_RGBA8, viewHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
  glTexParameteri(GL_TEXTURE_1D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_1D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  return tex;
}

class Vhs1GlTest : public ShowGlTest {
 protected:
  // The picture is uploaded once per test. TearDown deletes it together with every line texture
  // made by drawWith.
  void SetUp() override {
    ShowGlTest::SetUp();
    source_ = testPicture(3);
    picture_ = uploadPicture(source_, GL_NEAREST);
  }
  void TearDown() override {
    glDeleteTextures(1, &picture_);
    for (GLuint line : lines_) glDeleteTextures(1, &line);
  }

  // Each call makes a new line texture and keeps it in lines_ so that it is deleted in TearDown.
  // The line texture is bound on unit 1 before the picture is bound on unit 0.
  Pixels drawWith(const RowTexel& texel) {
    const GLuint line = uniformLine(texel);
    lines_.push_back(line);
    bindOn(GL_TEXTURE1, GL_TEXTURE_1D, line);
    bindOn(GL_TEXTURE0, GL_TEXTURE_2D, picture_);
    return drawThrough("vhs1", [] {
      fw::ext::glUniform1iARB(fw::uniformLocation("vhs1", "tex"), 0);
      fw::ext::glUniform1iARB(fw::uniformLocation("vhs1", "deform"), 1);
    });
  }

  Pixels source_;
  GLuint picture_ = 0;
  std::vector<GLuint> lines_;
};

TEST_F(Vhs1GlTest, AZeroTexelShowsTheCleanPicture) {
  EXPECT_EQ(differingPixels(drawWith({0, 0, 0, 0}), source_, 4), 0u);
}

// Bend (red), gain (green), tint (blue) and mix (alpha): a change of any one
// byte alone changes the picture.
TEST_F(Vhs1GlTest, EveryByteOfTheLineTexelChangesThePicture) {
  const RowTexel base{0, 100, 180, 200};
  struct Case {
    std::size_t byte;
    std::uint8_t value;
  };
  const Case cases[] = {{0, 30}, {0, 200}, {1, 30}, {1, 220}, {2, 60}, {2, 10}, {3, 60}, {3, 0}};
  // One percent of the pixels: each single-byte change must alter more than this.
  const std::size_t enough = static_cast<std::size_t>(viewWidth) * viewHeight / 100;
  const Pixels before = drawWith(base);
  // Every case changes one byte of base and is compared with the draw of base itself. Two values
  // per byte are tried, one on each side of the base value, and 0 is among the values tried for
  // the mix.
  for (const Case& c : cases) {
    RowTexel changed = base;
    changed[c.byte] = c.value;
    EXPECT_GT(differingPixels(before, drawWith(changed), 4), enough) << "byte " << c.byte << " at " << int(c.value);
  }
}

}  // namespace
}  // namespace quill::show
