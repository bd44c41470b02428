/*
 * Checks that packColor keeps only the fractional part of each component, scales it by 255, rounds
 * halves to even, and packs x to w from the low byte up. Also checks that the HLine and ColorMod
 * records initialise in declaration order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "show/effects.hpp"

namespace quill::show {
namespace {

// Builds the expected word with x in the lowest byte and w in the highest.
std::uint32_t bytes(std::uint32_t x, std::uint32_t y, std::uint32_t z, std::uint32_t w) {
  return x | (y << 8) | (z << 16) | (w << 24);
}

struct PackCase {
  Vec4 colour;
  std::uint32_t packed;
};

TEST(EffectsTest, PackColorWrapsScalesAndOrdersBytes) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Worked values: 0.75 * 255 = 191.25 rounds to 191, and 0.999 * 255 = 254.745 rounds to 255
  // without wrapping.
  const PackCase cases[] = {
      {{0.0f, 0.0f, 0.0f, 0.0f}, 0u},
      {{1.0f, 1.0f, 1.0f, 1.0f}, 0u},                         // every component wraps to 0
      {{0.5f, 0.25f, 0.75f, 0.0f}, bytes(128, 64, 191, 0)},    // 127.5 -> even 128
      {{-0.25f, 0.0f, 0.0f, 0.0f}, bytes(191, 0, 0, 0)},       // fraction of -0.25 is 0.75
      {{0.0f, 0.0f, 0.0f, 0.5f}, bytes(0, 0, 0, 128)},         // w is the high byte
      {{2.0f / 255.0f, 3.0f / 255.0f, 4.0f / 255.0f, 5.0f / 255.0f}, bytes(2, 3, 4, 5)},
      {{1.5f / 255.0f, 0.0f, 0.0f, 0.0f}, bytes(2, 0, 0, 0)},  // 1.5 -> even 2
      {{2.5f / 255.0f, 0.0f, 0.0f, 0.0f}, bytes(2, 0, 0, 0)},  // 2.5 -> even 2
      {{0.999f, 0.0f, 0.0f, 0.0f}, bytes(255, 0, 0, 0)},
      {{nan, 0.5f, 0.0f, 0.0f}, bytes(0, 128, 0, 0)},         // no fraction: packs as 0
  };
  for (const PackCase& c : cases) {
    EXPECT_EQ(packColor(c.colour), c.packed)
        << c.colour.x << " " << c.colour.y << " " << c.colour.z << " " << c.colour.w;
  }
}

// Aggregate initialisation fills speed, phase, bend and colour modifier in that order, and this
// pins that order down.
TEST(EffectsTest, RecordsKeepTheirFieldOrder) {
  const HLine line{1.0f, 2.0f, 3.0f, ColorMod{4.0f, 5.0f, 6.0f}};
  EXPECT_EQ(line.hLine_speed, 1.0f);
  EXPECT_EQ(line.hLine_phase, 2.0f);
  EXPECT_EQ(line.hLine_bend, 3.0f);
  EXPECT_EQ(line.hLine_colorMod, (ColorMod{4.0f, 5.0f, 6.0f}));
  EXPECT_EQ(zeroColorMod, (ColorMod{0.0f, 0.0f, 0.0f}));
}

}  // namespace
}  // namespace quill::show
