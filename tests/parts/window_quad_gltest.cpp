/*
 * Draws the 2x2 "corners.png" texture into the window and reads back a pixel near each corner to
 * find which texel landed where. The fixture adds the texture to the shared texture registry under
 * that name and puts the registry back in TearDown, so other tests see it unchanged. The tests
 * compare drawTexturedQuad with negative and positive heights against flippedQuad, and check the
 * GL texture state left after drawing. They also check that an unknown name throws IoError and
 * leaves all four corners black.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <utility>

#include "../common/postprocess_gl_context.hpp"
#include "framework/gl_state.hpp"
#include "framework/texture.hpp"
#include "show/draw_state.hpp"
#include "show/parts/draw_helpers.hpp"
#include "show/parts/window_quad.hpp"
#include "util/errors.hpp"

namespace quill::show {
namespace {

using namespace quill::test;

const Rgb8 red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255}, white{255, 255, 255};

// 2x2 texels: the first row (t < 0.5) red, green; the second blue, white.
GLuint cornerTexture() {
  // A static local, so the texture is created on the first call and shared by every test in the
  // process. GL_UNPACK_ALIGNMENT stays at 1 afterwards for later uploads in this context.
  static const GLuint texture = [] {
    const std::array<std::uint8_t, 16> texels{255, 0, 0, 255, 0, 255, 0, 255,
                                               0, 0, 255, 255, 255, 255, 255, 255};
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    return t;
  }();
  return texture;
}

class TexturedQuadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    freshWindowFrame();
    // The other tests of this process keep their textures: the registry is
    // put back as it was afterwards.
    saved_ = fw::textureRegistry().tryRead();
    // The test starts from a copy of the saved map, or from an empty map when there was none.
    // insert_or_assign replaces any existing "corners.png" entry.
    fw::TextureMap withCorners = saved_.value_or(fw::TextureMap{});
    withCorners.insert_or_assign("corners.png", fw::Tex{cornerTexture(), {2, 2}});
    fw::textureRegistry().write(std::move(withCorners));
    overlay2D();
  }
  // Writes back exactly what tryRead returned in SetUp.
  void TearDown() override { fw::textureRegistry().writeOptional(saved_); }

  std::optional<fw::TextureMap> saved_;

  // The pixels are sampled 2 pixels in from each edge, to stay clear of the quad's border. Window
  // y counts from the bottom, so y = 2 is the bottom row.
  static void expectCorners(Rgb8 topLeft, Rgb8 topRight, Rgb8 bottomLeft, Rgb8 bottomRight) {
    expectColour(windowPixel(2, windowHeight - 3), topLeft, "top left");
    expectColour(windowPixel(windowWidth - 3, windowHeight - 3), topRight, "top right");
    expectColour(windowPixel(2, 2), bottomLeft, "bottom left");
    expectColour(windowPixel(windowWidth - 3, 2), bottomRight, "bottom right");
  }
};

TEST_F(TexturedQuadTest, NegativeHeightShowsThePhotoTheRightWayUp) {
  drawTexturedQuad("corners.png", 0.0f, 0.0f, 1.0f, -1.0f);
  // With a negative height, the texture's second row (blue, white) lands at the top of the window.
  expectCorners(blue, white, red, green);
  GLint bound = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  EXPECT_EQ(bound, static_cast<GLint>(cornerTexture()));  // stays bound
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));                // switched off again
}

TEST_F(TexturedQuadTest, PositiveHeightMirrorsIt) {
  drawTexturedQuad("corners.png", Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f));
  expectCorners(red, green, blue, white);
}

TEST_F(TexturedQuadTest, FlippedPassesShowTheTextureUpsideDown) {
  glBindTexture(GL_TEXTURE_2D, cornerTexture());
  glEnable(GL_TEXTURE_2D);
  glBegin(GL_QUADS);
  // flippedQuad emits only vertices, so the caller brackets it with glBegin and glEnd and binds
  // and enables the texture itself.
  flippedQuad();
  glEnd();
  expectCorners(red, green, blue, white);
}

TEST_F(TexturedQuadTest, UnknownNameFailsAndDrawsNothing) {
  try {
    drawTexturedQuad("missing.png", 0.0f, 0.0f, 1.0f, -1.0f);
    FAIL() << "no failure";
  } catch (const IoError& e) {
    EXPECT_STREQ(e.what(), "texture 'missing.png' not found!");
  }
  // The failed call must not have drawn anything into any corner.
  expectCorners({0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0});
}

}  // namespace
}  // namespace quill::show
