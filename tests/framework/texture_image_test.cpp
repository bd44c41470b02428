/*
 * Checks the image helpers that need no GL: power-of-two rounding, the byte-count guard,
 * centre-aligned resampling, and decoding bytes into a DecodedImage or a failure string. Images
 * are built by the local image helper or by encoding makePixels output, so each expected byte can
 * be worked out by hand from a pixel formula.
 */
#include <gtest/gtest.h>
#include <stb_image_resize.h>

#include <cmath>
#include <cstdlib>
#include <variant>

#include "../common/image.hpp"
#include "framework/texture_image.hpp"
#include "util/errors.hpp"

namespace quill::fw {
namespace {

using test::encodeJpg;
using test::encodePng;
using test::makePixels;

// Builds a DecodedImage field by field with whatever pixel bytes the caller gives, including a
// buffer shorter than w*h*c.
DecodedImage image(int w, int h, int c, std::vector<std::uint8_t> pixels) {
  DecodedImage i;
  i.width = w;
  i.height = h;
  i.channels = c;
  i.pixels = std::move(pixels);
  return i;
}

TEST(NextPowerOfTwo, KnownValues) {
  // 1 << 30 is the largest power of two an int holds, so it is the last input with an answer.
  const std::pair<int, int> cases[] = {{1, 1},     {2, 2},     {3, 4},       {255, 256},  {256, 256},
                                       {257, 512}, {512, 512}, {513, 1024},  {1000, 1024}, {1024, 1024},
                                       {1025, 2048}, {(1 << 30) - 1, 1 << 30}, {1 << 30, 1 << 30}};
  for (auto [n, expected] : cases) EXPECT_EQ(nextPowerOfTwo(n), expected) << n;
}

TEST(NextPowerOfTwo, AgreesWithTheLogarithmFormulaWhereThatHolds) {
  // The floating-point formula is compared only for n below 2^20.
  for (int n = 1; n < (1 << 20); ++n) {
    const double p = std::pow(2.0, std::ceil(std::log(double(n)) / std::log(2.0)));
    ASSERT_EQ(nextPowerOfTwo(n), static_cast<int>(p)) << n;
  }
}

TEST(NextPowerOfTwo, RejectsValuesWithoutAnAnswer) {
  // 0 and -1 are refused, and (1 << 30) + 1 would need 1 << 31, which an int cannot hold.
  for (int n : {0, -1, (1 << 30) + 1}) EXPECT_THROW(nextPowerOfTwo(n), InternalError) << n;
}

TEST(CheckedImageBytes, RejectsSizesBeyond32Bits) {
  EXPECT_EQ(checkedImageBytes(300, 200, 3), 180000u);
  EXPECT_EQ(checkedImageBytes(0, 200, 3), 0u);
  // 46340 * 46340 = 2147395600 is just under 2^31 - 1 = 2147483647 and passes.
  EXPECT_EQ(checkedImageBytes(46340, 46340, 1), 2147395600u);
  // 32768 * 16384 * 4 = 2^31, 65536 * 65536 = 2^32 and (1 << 30) * 4 = 2^32 are all refused, as is
  // a negative width.
  const std::int64_t tooLarge[][3] = {{32768, 16384, 4}, {65536, 65536, 1}, {1 << 30, 4, 1}, {-1, 4, 1}};
  for (const auto& s : tooLarge) EXPECT_THROW(checkedImageBytes(s[0], s[1], s[2]), IoError) << s[0] << "x" << s[1];
}

TEST(ResampleCentreAligned, SameSizeLeavesEveryPixel) {
  const auto source = image(4, 2, 3, makePixels(4, 2, 3, [](int x, int y, int k) { return x * 50 + y * 7 + k; }));
  EXPECT_EQ(resampleCentreAligned(source, 4, 2).pixels, source.pixels);
}

TEST(ResampleCentreAligned, UpsamplesBetweenPixelCentresAndClampsAtTheEdges) {
  // 2 pixels to 4: sample points -0.25 (clamped), 0.25, 0.75, 1.25 (clamped).
  const auto out = resampleCentreAligned(image(2, 1, 1, {0, 200}), 4, 1);
  // The inner values are 0.75*0 + 0.25*200 = 50 and 0.25*0 + 0.75*200 = 150; the clamped ends copy
  // the edge pixels.
  EXPECT_EQ(out.pixels, (std::vector<std::uint8_t>{0, 50, 150, 200}));
  EXPECT_EQ(out.width, 4);
  EXPECT_EQ(out.height, 1);
}

TEST(ResampleCentreAligned, WorksPerChannelAndPerAxis) {
  // 1x2, two channels, to 1x4: rows interpolate, columns stay.
  const auto out = resampleCentreAligned(image(1, 2, 2, {0, 100, 200, 20}), 1, 4);
  // Output row 1 takes 0.75 of row 0 and 0.25 of row 1: 0.75*0 + 0.25*200 = 50 and 0.75*100 +
  // 0.25*20 = 80. The two channels never mix.
  EXPECT_EQ(out.pixels, (std::vector<std::uint8_t>{0, 100, 50, 80, 150, 40, 200, 20}));
}

TEST(ResampleCentreAligned, OnePixelImageFillsTheWholeTarget) {
  // Every sample point clamps to the only pixel.
  const auto out = resampleCentreAligned(image(1, 1, 4, {1, 2, 3, 4}), 2, 2);
  EXPECT_EQ(out.pixels, (std::vector<std::uint8_t>{1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4}));
}

TEST(ResampleCentreAligned, UpsamplingMatchesAnIndependentTriangleFilter) {
  const int w = 13, h = 7, c = 3, nw = 16, nh = 8;
  const auto source = image(w, h, c, makePixels(w, h, c, [](int x, int y, int k) {
                                return static_cast<std::uint8_t>((x * 37 + y * 91 + k * 53) % 256);
                              }));
  std::vector<std::uint8_t> reference(static_cast<std::size_t>(nw) * nh * c);
  // Strides of 0 mean tightly packed rows, and a return of 1 means stb resized the image.
  ASSERT_EQ(stbir_resize_uint8_generic(source.pixels.data(), w, h, 0, reference.data(), nw, nh, 0, c,
                                       STBIR_ALPHA_CHANNEL_NONE, 0, STBIR_EDGE_CLAMP, STBIR_FILTER_TRIANGLE,
                                       STBIR_COLORSPACE_LINEAR, nullptr),
            1);
  const auto out = resampleCentreAligned(source, nw, nh);
  ASSERT_EQ(out.pixels.size(), reference.size());
  for (std::size_t i = 0; i < reference.size(); ++i) {
    // Rounding may differ by one between the two results.
    EXPECT_LE(std::abs(int(out.pixels[i]) - int(reference[i])), 1) << "byte " << i;
  }
}

TEST(ResampleCentreAligned, PowerOfTwoImageScalesBothSides) {
  // Each side rounds up on its own, 300 to 512 and 200 to 256, and a constant image stays
  // constant.
  const auto out = powerOfTwoImage(image(300, 200, 1, std::vector<std::uint8_t>(300 * 200, 9)));
  EXPECT_EQ(out.width, 512);
  EXPECT_EQ(out.height, 256);
  EXPECT_EQ(out.pixels, std::vector<std::uint8_t>(512 * 256, 9));
}

TEST(ResampleCentreAligned, RefusesAShortBuffer) {
  // 4*4*3 needs 48 bytes, but only 10 are given.
  EXPECT_THROW(resampleCentreAligned(image(4, 4, 3, std::vector<std::uint8_t>(10)), 8, 8), InternalError);
}

TEST(DecodeImage, PngRoundTripKeepsChannelsAndRows) {
  // Covers one to four channels; PNG is lossless, so the bytes must match exactly.
  for (int c = 1; c <= 4; ++c) {
    const auto pixels = makePixels(5, 3, c, [](int x, int y, int k) { return x * 40 + y * 10 + k; });
    const auto outcome = decodeImage(encodePng(5, 3, c, pixels), 0);
    ASSERT_TRUE(std::holds_alternative<DecodedImage>(outcome)) << c;
    const auto& decoded = std::get<DecodedImage>(outcome);
    EXPECT_EQ(decoded.width, 5);
    EXPECT_EQ(decoded.height, 3);
    EXPECT_EQ(decoded.channels, c);
    EXPECT_EQ(decoded.pixels, pixels) << "channels " << c;
  }
}

TEST(DecodeImage, RequestedChannelsConvert) {
  const auto pixels = makePixels(2, 2, 3, [](int, int, int) { return 77; });
  // Asking for 4 channels from an RGB picture adds an alpha of 255 to each pixel.
  const auto decoded = std::get<DecodedImage>(decodeImage(encodePng(2, 2, 3, pixels), 4));
  EXPECT_EQ(decoded.channels, 4);
  EXPECT_EQ(decoded.pixels, (std::vector<std::uint8_t>{77, 77, 77, 255, 77, 77, 77, 255, 77, 77, 77, 255, 77, 77,
                                                      77, 255}));
}

TEST(DecodeImage, JpegDecodesToItsStoredSize) {
  const auto pixels = makePixels(256, 128, 3, [](int x, int, int k) { return k == 0 ? x : 40; });
  // JPEG is lossy, so only size and channel count are compared.
  const auto decoded = std::get<DecodedImage>(decodeImage(encodeJpg(256, 128, 3, pixels), 0));
  EXPECT_EQ(decoded.width, 256);
  EXPECT_EQ(decoded.height, 128);
  EXPECT_EQ(decoded.channels, 3);
}

TEST(DecodeImage, RejectsWhatIsNoImage) {
  // None of these byte strings holds a decodable image, the empty one included.
  const std::vector<std::vector<std::uint8_t>> bad = {{}, {1, 2, 3, 4, 5, 6, 7, 8}, {0xFF, 0xD8, 0xFF, 0xE0, 0, 0}};
  for (const auto& bytes : bad) EXPECT_TRUE(std::holds_alternative<std::string>(decodeImage(bytes, 0)));
  const auto png = encodePng(2, 2, 1, {1, 2, 3, 4});
  // A valid PNG is refused when 5 channels are requested.
  EXPECT_TRUE(std::holds_alternative<std::string>(decodeImage(png, 5)));
  // Only the first half of a valid PNG.
  const std::vector<std::uint8_t> truncated(png.begin(), png.begin() + static_cast<long>(png.size() / 2));
  EXPECT_TRUE(std::holds_alternative<std::string>(decodeImage(truncated, 0)));
}

}  // namespace
}  // namespace quill::fw
