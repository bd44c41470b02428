/*
 * Tests how texture pixel types map to GL formats and how float colours become stored pixel
 * values. formatsForChannels picks the format pair for 1 to 4 channels and accepts any numeric
 * count; other counts throw UnmatchedCaseError. pixelFromColor scales each channel, rounds half to
 * even and wraps modulo the channel width, and it turns infinities and NaN into 0. Float pixel
 * types store the colour as given. writeElement places one element at its index using the layout
 * size of the stored type.
 */
#include "framework/pixel_format.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <limits>

#include "util/errors.hpp"

namespace quill::fw {
namespace {

TEST(ChannelTable, RowsForOneToFourChannels) {
  // The second member of each pair is the sized internal format.
  EXPECT_EQ(formatsForChannels(1), (FormatPair{GL_LUMINANCE, GL_LUMINANCE8}));
  EXPECT_EQ(formatsForChannels(2), (FormatPair{GL_LUMINANCE_ALPHA, GL_LUMINANCE8_ALPHA8}));
  EXPECT_EQ(formatsForChannels(3u), (FormatPair{GL_RGB, GL_RGB8}));
  EXPECT_EQ(formatsForChannels(4.0), (FormatPair{GL_RGBA, GL_RGBA8}));
}

TEST(ChannelTable, OtherCountsAreAnUnmatchedCase) {
  EXPECT_THROW(formatsForChannels(0), UnmatchedCaseError);
  EXPECT_THROW(formatsForChannels(5), UnmatchedCaseError);
  EXPECT_THROW(formatsForChannels(-1), UnmatchedCaseError);
  // 2.5 does not round to a row; only exact counts 1 to 4 match.
  EXPECT_THROW(formatsForChannels(2.5), UnmatchedCaseError);
  try {
    formatsForChannels(7);
  } catch (const UnmatchedCaseError& e) {
    // The error text names the source area of the table.
    EXPECT_NE(std::string(e.what()).find("Framework/OpenGL/Texturing"), std::string::npos);
  }
}

TEST(PixelFromColor, ByteTypesScaleRoundToEvenAndWrap) {
  // Signed bytes map 0 to 127.5, which rounds to even as 128, and map 0.5 to 191.
  EXPECT_EQ(pixelFromColor<SignedRGBAPixel>(Vec4(-1, 0, 0.5f, 1)), (Byte4{0, 128, 191, 255}));
  // 0.5 * 255.45 = 127.725 rounds to 128.
  EXPECT_EQ(pixelFromColor<RGBAPixel>(Vec4(0, 0.5f, 1, 1)), (Byte4{0, 128, 255, 255}));
  // 1.002 * 255.45 = 255.96 rounds to 256 and wraps to 0, while -0.002 gives -0.51, which becomes
  // -1 and wraps to 255.
  EXPECT_EQ(pixelFromColor<RGBPixel>(Vec3(1.0f, 1.002f, -0.002f)), (Byte3{255, 0, 255}));
  // 127.5 + 127.4 * 3 = 509.7 -> 510 -> 254 modulo 256.
  EXPECT_EQ(pixelFromColor<SignedRGBPixel>(Vec3(-1, 1, 3)), (Byte3{0, 255, 254}));
  EXPECT_EQ(pixelFromColor<AlphaPixel>(0.5f), 128);
  EXPECT_EQ(pixelFromColor<SignedAlphaPixel>(0.0f), 128);
  // 32767.5 rounds to even as 32768, the midpoint of the 16-bit range.
  EXPECT_EQ(pixelFromColor<SignedAlpha16Pixel>(0.0f), 32768);
  EXPECT_EQ(pixelFromColor<SignedAlpha16Pixel>(-1.0f), 0);
  EXPECT_EQ(pixelFromColor<SignedAlpha16Pixel>(1.0f), 65535);
  // 32767.5 + 32767.45 * 1.1 = 68811.69 -> 68812 -> 3276 modulo 65536.
  EXPECT_EQ(pixelFromColor<SignedAlpha16Pixel>(1.1f), 3276);
}

TEST(PixelFromColor, ExtremeColoursHaveDefinedResults) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (float c : {inf, -inf, nan}) {
    // Infinite and NaN colours give 0 for both widths rather than an undefined conversion.
    EXPECT_EQ(pixelFromColor<AlphaPixel>(c), 0);
    EXPECT_EQ(pixelFromColor<SignedAlpha16Pixel>(c), 0);
  }
  // 255.45 * 1e30 is a multiple of 256 in float: it wraps to 0.
  EXPECT_EQ(pixelFromColor<AlphaPixel>(1e30f), 0);
  EXPECT_EQ(pixelFromColor<AlphaPixel>(-1e30f), 0);
  // -2 * 255.45 = -510.9 -> -511 -> 1 modulo 256.
  EXPECT_EQ(pixelFromColor<AlphaPixel>(-2.0f), 1);
}

TEST(PixelFromColor, FloatPixelsStoreTheColourUnchanged) {
  const Float4 stored = pixelFromColor<RGBAFloatPixel>(Vec4(0.25f, -3.0f, 1e9f, 0.5f));
  EXPECT_EQ(stored, (Float4{0.25f, -3.0f, 1e9f, 0.5f}));
  std::array<std::byte, 32> buffer{};
  // Index 1 starts at byte 16, the size of Float4, and the third float lies 8 bytes further on.
  writeElement(buffer.data(), 1, stored);
  float z;
  std::memcpy(&z, buffer.data() + 16 + 8, sizeof z);
  EXPECT_EQ(z, 1e9f);
}

TEST(PixelTypes, FormatsAndStoredLayouts) {
  struct Row {
    GLenum format, internal, type;
    std::size_t size, alignment;
  };
  // Uses a template lambda so one body can read every static property of the pixel type passed in.
  auto row = []<class P>(P) {
    return Row{pixelFormat<P>(), pixelInternalFormat<P>(), pixelDataType<P>(),
               layoutSize<typename P::Stored>(), layoutAlignment<typename P::Stored>()};
  };
  auto check = [](Row got, Row want, const char* name) {
    EXPECT_EQ(got.format, want.format) << name;
    EXPECT_EQ(got.internal, want.internal) << name;
    EXPECT_EQ(got.type, want.type) << name;
    EXPECT_EQ(got.size, want.size) << name;
    EXPECT_EQ(got.alignment, want.alignment) << name;
  };
  check(row(RGBAFloatPixel{}), {GL_RGBA, GL_RGBA, GL_FLOAT, 16, 4}, "RGBAFloat");
  check(row(AlphaPixel{}), {GL_ALPHA, GL_ALPHA8, GL_UNSIGNED_BYTE, 1, 1}, "Alpha");
  check(row(RGBPixel{}), {GL_RGB, GL_RGB8, GL_UNSIGNED_BYTE, 3, 1}, "RGB");
  check(row(RGBAPixel{}), {GL_RGBA, GL_RGBA8, GL_UNSIGNED_BYTE, 4, 1}, "RGBA");
  // The signed types share the unsigned formats; only the value mapping differs.
  check(row(SignedAlphaPixel{}), {GL_ALPHA, GL_ALPHA8, GL_UNSIGNED_BYTE, 1, 1}, "SignedAlpha");
  check(row(SignedRGBPixel{}), {GL_RGB, GL_RGB8, GL_UNSIGNED_BYTE, 3, 1}, "SignedRGB");
  check(row(SignedRGBAPixel{}), {GL_RGBA, GL_RGBA8, GL_UNSIGNED_BYTE, 4, 1}, "SignedRGBA");
  // The 16-bit type is the only one whose stored layout needs 2-byte alignment.
  check(row(SignedAlpha16Pixel{}), {GL_ALPHA, GL_ALPHA16, GL_UNSIGNED_SHORT, 2, 2}, "SignedAlpha16");
}

}  // namespace
}  // namespace quill::fw
