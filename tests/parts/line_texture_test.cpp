/*
 * Checks how colours become RGBA bytes: packRowTexel wraps each float component into [0, 1) and
 * rounds it to the nearest byte, lineTexels lays one packed texel per row for a given height, and
 * lineTexelsFrom samples a function of the row position into the same layout.
 */
#include "show/parts/line_texture.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace quill::show {
namespace {

TEST(LineTexels, EachComponentWrapsIntoAByte) {
  struct Case {
    float value;
    std::uint8_t byte;
  };
  // Wrap then round: 1.25 becomes 0.25, so 63.75, so 64; -0.003 becomes 0.997, so 254.2, so 254;
  // 1.0 wraps to 0 rather than 255; NaN gives 0.
  const Case cases[] = {
      {0.0f, 0}, {0.5f, 128}, {0.999f, 255}, {1.0f, 0}, {1.25f, 64}, {-0.25f, 191}, {-0.003f, 254},
      {127.4f / 255.0f, 127}, {127.6f / 255.0f, 128}, {126.5f / 255.0f, 126},  // nearest, halves to even
      {std::numeric_limits<float>::quiet_NaN(), 0},
  };
  for (const Case& c : cases) {
    // Each case is tried in every one of the four channels with the others at zero, so a swapped
    // or leaking channel fails.
    for (int k = 0; k < 4; ++k) {
      Vec4 v(0.0f);
      v[k] = c.value;
      RowTexel expected{};
      expected[static_cast<std::size_t>(k)] = c.byte;
      EXPECT_EQ(packRowTexel(v), expected) << c.value << " in component " << k;
    }
  }
  // 127.5 goes to the even 128, 63.75 to 64, 191.25 to 191.
  EXPECT_EQ(packRowTexel({0.5f, 0.25f, 0.75f, 0.0f}), (RowTexel{128, 64, 191, 0}));
}

TEST(LineTexels, TheListFillsTheRowsAndTheRestStaysZero) {
  const std::vector<Vec4> colours{{0.5f, 0.25f, 0.75f, 0.0f}, {1.25f, -0.25f, 0.0f, 0.999f}, {0.0f, 0.0f, 0.0f, 0.5f}};
  struct Case {
    int h;
    std::vector<std::uint8_t> bytes;
  };
  // Four bytes per row: rows past the list are zero, surplus colours are dropped, and a zero or
  // negative height gives no bytes.
  const Case cases[] = {
      {2, {128, 64, 191, 0, 64, 191, 0, 255}},                                   // longer list: cut
      {3, {128, 64, 191, 0, 64, 191, 0, 255, 0, 0, 0, 128}},                     // exact
      {5, {128, 64, 191, 0, 64, 191, 0, 255, 0, 0, 0, 128, 0, 0, 0, 0, 0, 0, 0, 0}},  // shorter: zero
      {1, {128, 64, 191, 0}},
      {0, {}},
      {-4, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(lineTexels(colours, c.h), c.bytes) << "h = " << c.h;
}

TEST(LineTexels, HeightsBeyond16384RowsAreFilledInFull) {
  const int h = 20000;
  std::vector<Vec4> colours(static_cast<std::size_t>(h), Vec4(0.0f));
  colours.back() = {0.5f, 0.25f, 0.75f, 0.999f};
  const std::vector<std::uint8_t> bytes = lineTexels(colours, h);
  ASSERT_EQ(bytes.size(), 80000u);
  EXPECT_EQ(std::vector<std::uint8_t>(bytes.end() - 4, bytes.end()), (std::vector<std::uint8_t>{128, 64, 191, 255}));
}

TEST(LineTexels, AFunctionIsSampledAtRowCentres) {
  const auto ramp = [](float v) { return Vec4(v, 1.0f - v, 0.0f, 0.0f); };
  // Row i is sampled at (i + 0.5) / 4, so row 0 gives 0.125 × 255 = 31.875, so 32, and 0.875 × 255
  // = 223.1, so 223.
  EXPECT_EQ(lineTexelsFrom(ramp, 4),
            (std::vector<std::uint8_t>{32, 223, 0, 0, 96, 159, 0, 0, 159, 96, 0, 0, 223, 32, 0, 0}));
  EXPECT_EQ(lineTexelsFrom(ramp, 1), (std::vector<std::uint8_t>{128, 128, 0, 0}));
  EXPECT_TRUE(lineTexelsFrom(ramp, 0).empty());
}

}  // namespace
}  // namespace quill::show
