/*
 * Checks resampleBilinear on interleaved 8-bit pixels against hand-worked values. Every expected
 * value fits a source coordinate of destination index times (source size − 1) / destination size,
 * with halves rounded up. The scale helper wraps each call and checks that nothing is written past
 * the destination.
 */
#include <gtest/gtest.h>

#include <vector>

#include "audio/resample.hpp"

namespace quill::audio {
namespace {

std::vector<std::uint8_t> scale(const std::vector<std::uint8_t>& src, int sw, int sh, int dw, int dh, int ch) {
  // One guard byte past the destination catches writes beyond its size.
  std::vector<std::uint8_t> dst(static_cast<std::size_t>(dw > 0 && dh > 0 && ch > 0 ? dw * dh * ch : 0) + 1, 0xAB);
  resampleBilinear(src.data(), sw, sh, dst.data(), dw, dh, ch);
  EXPECT_EQ(dst.back(), 0xAB);
  dst.pop_back();
  return dst;
}

TEST(ResampleBilinear, TwoByTwoSamplesTheMidpoint) {
  // Both steps are 0.5: row 1 blends 10 and 30 into 20, and pixel (1,1) averages all four samples
  // into 25.
  EXPECT_EQ(scale({10, 20, 30, 40}, 2, 2, 2, 2, 1), (std::vector<std::uint8_t>{10, 15, 20, 25}));
}

TEST(ResampleBilinear, HalvesRoundAwayFromZero) {
  // Destination pixel 1 of 2 samples x = 0.5 between 14 and 15: 14.5 -> 15.
  EXPECT_EQ(scale({14, 15, 14, 15}, 2, 2, 2, 1, 1), (std::vector<std::uint8_t>{14, 15}));
}

TEST(ResampleBilinear, ChannelsStayInterleaved) {
  // x for pixel 1 of 4 is 0.25 of the way.
  auto out = scale({0, 100, 200, 255, 50, 0, 0, 100, 200, 255, 50, 0}, 2, 2, 4, 1, 3);
  ASSERT_EQ(out.size(), 12u);
  EXPECT_EQ(out[0], 0);
  EXPECT_EQ(out[1], 100);
  EXPECT_EQ(out[2], 200);
  EXPECT_EQ(out[3], 64);   // 255 * 0.25 = 63.75
  EXPECT_EQ(out[4], 88);   // 100 * 0.75 + 50 * 0.25 = 87.5
  EXPECT_EQ(out[5], 150);
}

// The step is (3 − 1) / 3 = 2/3 even at equal size, so only pixel 0 lands exactly on a source
// pixel.
TEST(ResampleBilinear, SameSizeKeepsOnlyTheFirstPixelInGeneral) {
  std::vector<std::uint8_t> src{0, 90, 180, 0, 90, 180, 0, 90, 180};
  auto out = scale(src, 3, 3, 3, 3, 1);
  EXPECT_EQ(out[0], 0);
  EXPECT_EQ(out[1], 60);   // x = 2/3
  EXPECT_EQ(out[2], 120);  // x = 4/3
}

TEST(ResampleBilinear, UpscalesPowerOfTwo) {
  std::vector<std::uint8_t> src(3 * 5 * 4);
  for (std::size_t i = 0; i < src.size(); ++i) src[i] = static_cast<std::uint8_t>(i * 7);
  auto out = scale(src, 3, 5, 4, 8, 4);
  EXPECT_EQ(out.size(), 4u * 8u * 4u);
  // Pixel 0 maps to source (0,0) exactly, so its four channels come through unchanged.
  for (int c = 0; c < 4; ++c) EXPECT_EQ(out[static_cast<std::size_t>(c)], src[static_cast<std::size_t>(c)]);
}

TEST(ResampleBilinear, OnePixelWideOrHighReadsNothingOutside) {
  // Under the address sanitizer a read past these exact-size buffers fails.
  EXPECT_EQ(scale({7, 9, 11}, 1, 3, 2, 3, 1), (std::vector<std::uint8_t>{7, 7, 8, 8, 10, 10}));
  EXPECT_EQ(scale({7, 9, 11}, 3, 1, 3, 2, 1), (std::vector<std::uint8_t>{7, 8, 10, 7, 8, 10}));
  // A single source pixel fills every destination pixel.
  EXPECT_EQ(scale({42}, 1, 1, 4, 4, 1), std::vector<std::uint8_t>(16, 42));
}

TEST(ResampleBilinear, EmptySizesWriteNothing) {
  std::vector<std::uint8_t> src{1, 2, 3, 4};
  struct Case { int dw, dh, ch; };
  // A width, height or channel count of zero or below must leave the whole 0xCD buffer alone.
  for (Case c : {Case{0, 4, 1}, Case{4, 0, 1}, Case{4, 4, 0}, Case{-2, 4, 1}, Case{4, -1, 1}}) {
    std::vector<std::uint8_t> dst(64, 0xCD);
    resampleBilinear(src.data(), 2, 2, dst.data(), c.dw, c.dh, c.ch);
    EXPECT_EQ(dst, std::vector<std::uint8_t>(64, 0xCD));
  }
}

}  // namespace
}  // namespace quill::audio
