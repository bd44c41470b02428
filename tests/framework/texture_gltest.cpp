/*
 * Exercises the texture loaders against a live GL context and the fixture archive. Each test calls
 * a loader, then checks the returned struct and what GL reports for the texture left bound,
 * reading texels back with texelBytes. The loaders leave their last texture bound, and the tests
 * rely on that to query size, internal format and filtering without binding anything themselves.
 * Failure cases compare the bound texture before and after to show how far a loader got before
 * throwing.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>

#include "framework/texture.hpp"
#include "framework/texture_generated.hpp"
#include "texture_gl_fixture.hpp"
#include "util/errors.hpp"

namespace quill::fw {
namespace {

using test::glInteger;
using test::levelParameter;
using test::texelBytes;
using test::texParameter;

using TextureGL = test::GLFixture;

TEST_F(TextureGL, LoadsAnRgbJpegAtItsSizeWithLinearFiltering) {
  const NamedTextures list = loadTextures({"a.jpg"});
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].first, "a.jpg");
  EXPECT_EQ(list[0].second.tex_size, (TexSize{256, 128}));
  // loadTextures leaves its texture bound, so the level and parameter queries below describe that
  // texture.
  EXPECT_EQ(static_cast<GLuint>(glInteger(GL_TEXTURE_BINDING_2D)), list[0].second.tex_object);
  EXPECT_EQ(levelParameter(GL_TEXTURE_2D, GL_TEXTURE_WIDTH), 256);
  EXPECT_EQ(levelParameter(GL_TEXTURE_2D, GL_TEXTURE_HEIGHT), 128);
  EXPECT_EQ(levelParameter(GL_TEXTURE_2D, GL_TEXTURE_INTERNAL_FORMAT), GL_RGB8);
  EXPECT_EQ(texParameter(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER), GL_LINEAR);
  EXPECT_EQ(texParameter(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER), GL_LINEAR);
}

TEST_F(TextureGL, UploadsRowsTopFirstWithTheChannelTablesFormats) {
  struct Case {
    const char* name;
    int w, h, channels;
    GLenum format;
    GLint internalFormat;
  };
  const Case cases[] = {{"rgba.png", 6, 3, 4, GL_RGBA, GL_RGBA8}, {"la.png", 4, 4, 2, GL_LUMINANCE_ALPHA, GL_LUMINANCE8_ALPHA8}};
  const auto members = test::fixtureMembers();
  for (const Case& c : cases) {
    // An unusual unpack alignment before the load shows whether the loader restores the caller's
    // value; it is then set back to GL's default of 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 8);
    const Tex tex = loadTextures({c.name}).at(0).second;
    EXPECT_EQ(glInteger(GL_UNPACK_ALIGNMENT), 8) << "unpack alignment restored";
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    EXPECT_EQ(tex.tex_size, (TexSize{c.w, c.h}));
    EXPECT_EQ(levelParameter(GL_TEXTURE_2D, GL_TEXTURE_INTERNAL_FORMAT), c.internalFormat) << c.name;
    // decodeImage with 0 keeps the stored channel count, so the expected bytes are the member
    // decoded top row first; matching texels mean the loader uploads rows in that order without
    // flipping.
    const auto decoded = std::get<DecodedImage>(decodeImage(
        std::find_if(members.begin(), members.end(), [&](auto& m) { return m.name == std::string("Data/") + c.name; })
            ->bytes,
        0));
    EXPECT_EQ(texelBytes(GL_TEXTURE_2D, c.format, c.w, c.h, c.channels), decoded.pixels) << c.name;
  }
}

TEST_F(TextureGL, PowerOfTwoScalingOnlyWhenNonPowerOfTwoIsForbidden) {
  // With non-power-of-two sizes forbidden, 300 rounds up to 512 and 200 to 256, while tex_size
  // still reports the picture's own 300x200.
  npotAllowedVar().write(false);
  const Tex scaled = loadTextures({"wide.png"}).at(0).second;
  EXPECT_EQ(scaled.tex_size, (TexSize{300, 200}));
  EXPECT_EQ(levelParameter(GL_TEXTURE_2D, GL_TEXTURE_WIDTH), 512);
  EXPECT_EQ(levelParameter(GL_TEXTURE_2D, GL_TEXTURE_HEIGHT), 256);
  // The scaled picture keeps its layout: top-left red, bottom-right yellow.
  const auto texels = texelBytes(GL_TEXTURE_2D, GL_RGB, 512, 256, 3);
  // The first three bytes are the top-left texel and the last three the bottom-right one, red and
  // yellow in quadrantPixels.
  EXPECT_EQ(std::vector<std::uint8_t>(texels.begin(), texels.begin() + 3), (std::vector<std::uint8_t>{220, 30, 30}));
  EXPECT_EQ(std::vector<std::uint8_t>(texels.end() - 3, texels.end()), (std::vector<std::uint8_t>{230, 220, 40}));

  npotAllowedVar().write(true);
  const Tex plain = loadTextures({"wide.png"}).at(0).second;
  EXPECT_EQ(plain.tex_size, (TexSize{300, 200}));
  EXPECT_EQ(levelParameter(GL_TEXTURE_2D, GL_TEXTURE_WIDTH), 300);
  EXPECT_EQ(levelParameter(GL_TEXTURE_2D, GL_TEXTURE_HEIGHT), 200);
}

TEST_F(TextureGL, EmptyListTouchesNothingAndRepeatedNamesMakeTwoTextures) {
  const GLint bound = glInteger(GL_TEXTURE_BINDING_2D);
  // An empty list returns nothing and leaves the binding as it was.
  EXPECT_TRUE(loadTextures({}).empty());
  EXPECT_EQ(glInteger(GL_TEXTURE_BINDING_2D), bound);

  // rgba.png appears twice, giving two texture objects. The later one is the last bound, and the
  // registry keeps it under that name.
  registerTextures({"rgba.png", "la.png", "rgba.png"});
  const GLuint last = static_cast<GLuint>(glInteger(GL_TEXTURE_BINDING_2D));
  EXPECT_EQ(findTexture("rgba.png").tex_object, last);
  EXPECT_NE(findTexture("la.png").tex_object, last);
  // The name is not in the registry.
  EXPECT_THROW(findTexture("missing.png"), IoError);
}

TEST_F(TextureGL, LoadTextureFileConvertsChannelsAndHonoursSmooth) {
  // Takes the archive path with its Data/ prefix, unlike loadTextures. One channel converts the
  // RGBA picture to luminance, and false selects nearest filtering.
  const Tex tex = loadTextureFile("Data/rgba.png", 1, false);
  EXPECT_EQ(tex.tex_size, (TexSize{6, 3}));
  EXPECT_EQ(levelParameter(GL_TEXTURE_2D, GL_TEXTURE_INTERNAL_FORMAT), GL_LUMINANCE8);
  EXPECT_EQ(texParameter(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER), GL_NEAREST);
  EXPECT_EQ(texParameter(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER), GL_NEAREST);
  // loadTexture keeps la.png's own two channels.
  EXPECT_EQ(loadTexture("Data/la.png").tex_size, (TexSize{4, 4}));
  EXPECT_EQ(levelParameter(GL_TEXTURE_2D, GL_TEXTURE_INTERNAL_FORMAT), GL_LUMINANCE8_ALPHA8);
}

TEST_F(TextureGL, UndecodableImageFailsAfterItsTextureWasMade) {
  const GLint before = glInteger(GL_TEXTURE_BINDING_2D);
  // Decoding fails after the texture object was generated and bound, so the binding has moved.
  EXPECT_THROW(loadTextures({"bad.jpg"}), UnmatchedCaseError);
  EXPECT_NE(glInteger(GL_TEXTURE_BINDING_2D), before);
}

TEST_F(TextureGL, MissingMemberEndsTheProgramWithItsPath) {
  // The threadsafe style runs the child in a fresh process that runs this test's SetUp again.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // EXPECT_EXIT matches its pattern against standard error, so standard output is joined to it
  // first. The missing name is reported with its Data/ prefix, and the process exits with 1.
  EXPECT_EXIT(
      {
        dup2(2, 1);  // the archive layer's line goes to standard output
        loadTextures({"nothere.png"});
      },
      ::testing::ExitedWithCode(1), "fatal error: file not found: Data/nothere.png");
}

TEST_F(TextureGL, CubeMapFacesInOrder) {
  // The six faces are read from Cube/sky0.png to Cube/sky5.png.
  const GLuint cube = loadCubeMapTexture("Cube/sky", "png");
  EXPECT_EQ(static_cast<GLuint>(glInteger(GL_TEXTURE_BINDING_CUBE_MAP)), cube);
  const GLenum faces[] = {GL_TEXTURE_CUBE_MAP_POSITIVE_X, GL_TEXTURE_CUBE_MAP_NEGATIVE_X, GL_TEXTURE_CUBE_MAP_POSITIVE_Y,
                          GL_TEXTURE_CUBE_MAP_NEGATIVE_Y, GL_TEXTURE_CUBE_MAP_POSITIVE_Z, GL_TEXTURE_CUBE_MAP_NEGATIVE_Z};
  for (int i = 0; i < 6; ++i) {
    const auto texels = texelBytes(faces[i], GL_RGB, 3, 3, 3);
    // The face at position i in this order must come from sky<i>. Its first byte is i*40, and its
    // last, index 26 of 3*3*3 = 27, is i*40+2.
    EXPECT_EQ(texels[0], i * 40) << i;
    EXPECT_EQ(texels[26], i * 40 + 2) << i;
  }
}

TEST_F(TextureGL, EmptyTexturesGetTheirStorageAndSamplingState) {
  const GLuint rgba = createEmptyTexture(64, 32, 4);
  EXPECT_EQ(static_cast<GLuint>(glInteger(GL_TEXTURE_BINDING_2D)), rgba);
  EXPECT_EQ(levelParameter(GL_TEXTURE_2D, GL_TEXTURE_INTERNAL_FORMAT), GL_RGBA8);
  EXPECT_EQ(levelParameter(GL_TEXTURE_2D, GL_TEXTURE_WIDTH), 64);
  EXPECT_EQ(texParameter(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S), GL_CLAMP);
  EXPECT_EQ(texParameter(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T), GL_CLAMP);
  EXPECT_EQ(texParameter(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER), GL_LINEAR);

  const GLuint strip = createEmpty1DTexture(100, 4);
  EXPECT_EQ(static_cast<GLuint>(glInteger(GL_TEXTURE_BINDING_1D)), strip);
  EXPECT_EQ(levelParameter(GL_TEXTURE_1D, GL_TEXTURE_WIDTH), 100);
  EXPECT_EQ(texParameter(GL_TEXTURE_1D, GL_TEXTURE_WRAP_S), GL_CLAMP);
  // Wrap T is expected to stay at GL's default GL_REPEAT for the 1D texture.
  EXPECT_EQ(texParameter(GL_TEXTURE_1D, GL_TEXTURE_WRAP_T), GL_REPEAT);

  // An 18x10 three-channel texture; all four border components are read back, and green, 0.5, is
  // checked.
  createEmptyBorderTexture(Vec4(0.25f, 0.5f, 0.75f, 1.0f), 18, 10, 3);
  GLfloat border[4] = {};
  glGetTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);
  EXPECT_FLOAT_EQ(border[1], 0.5f);
  EXPECT_EQ(texParameter(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S), GL_CLAMP_TO_BORDER);

  createDepthTexture(32, 16);
  EXPECT_EQ(levelParameter(GL_TEXTURE_2D, GL_TEXTURE_INTERNAL_FORMAT), GL_DEPTH_COMPONENT32);
}

TEST_F(TextureGL, BadChannelCountFailsAfterTheTextureIsBoundAndClamped) {
  // Neither 0 nor 5 channels has a format. The wrap S check on the bound texture shows it was
  // bound and clamped before the channel count was refused.
  for (int channels : {0, 5}) {
    EXPECT_THROW(createEmptyTexture(8, 8, channels), UnmatchedCaseError);
    EXPECT_EQ(texParameter(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S), GL_CLAMP);
    EXPECT_THROW(createEmpty1DTexture(8, channels), UnmatchedCaseError);
  }
}

TEST_F(TextureGL, GeneratedTexturesUploadTheirPackedPixels) {
  // Five RGBA texels with alpha i*0.25; false gives nearest filtering.
  const GLuint strip = createGenerated1DTexture<RGBAPixel>([](int i) { return Vec4(0.0f, 0.5f, 1.0f, i * 0.25f); }, 5, false);
  EXPECT_EQ(static_cast<GLuint>(glInteger(GL_TEXTURE_BINDING_1D)), strip);
  EXPECT_EQ(texParameter(GL_TEXTURE_1D, GL_TEXTURE_MIN_FILTER), GL_NEAREST);
  const auto strip_texels = texelBytes(GL_TEXTURE_1D, GL_RGBA, 5, 1, 4);
  // Offset 16 is the fifth texel, after 4 texels of 4 bytes. 0.5*255 = 127.5 rounds to 128, and
  // alpha 4*0.25 = 1 gives 255.
  EXPECT_EQ(std::vector<std::uint8_t>(strip_texels.begin() + 16, strip_texels.end()),
            (std::vector<std::uint8_t>{0, 128, 255, 255}));

  // Faces of 3 three-byte pixels: rows of 9 bytes, not a multiple of 4.
  for (int n : {2, 3}) {
    // n = 2 gives 6-byte rows and n = 3 gives 9-byte rows; after each upload, the unpack alignment
    // must be back at 4.
    createGeneratedCubeMap<SignedRGBPixel>(n, [](Vec3 d) { return d; }, true);
    EXPECT_EQ(glInteger(GL_UNPACK_ALIGNMENT), 4);
    for (std::size_t f = 0; f < 6; ++f) {
      // The expected bytes come from the same face sampler, so this checks the upload and the face
      // order rather than the sampling.
      const auto expected = cubeFacePixels<SignedRGBPixel>(cubeMapFaceTable[f], n, [](Vec3 d) { return d; });
      const auto texels = texelBytes(cubeMapFaceTable[f].target, GL_RGB, n, n, 3);
      ASSERT_EQ(texels.size(), expected.size());
      for (std::size_t i = 0; i < texels.size(); ++i) {
        EXPECT_EQ(texels[i], std::to_integer<int>(expected[i])) << "face " << f << " byte " << i << " n " << n;
      }
    }
  }
}

}  // namespace
}  // namespace quill::fw
