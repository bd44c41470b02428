/*
 * Tests the process-wide noise tables and their readers. Pinned entries and CRC-32 checksums fix
 * the exact contents filled from the reset generator, and range checks bound every entry. The
 * readers must wrap any int index into the table. The free tests cover float-to-int flooring and
 * the seeded random generator.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "audio/noise.hpp"

namespace quill::audio {
namespace {

// Reflected CRC-32 with polynomial 0xEDB88320 and initial and final inversion, computed one bit at
// a time; 0u - (crc & 1u) is all ones when the low bit is set, otherwise zero.
std::uint32_t crc32(const void* data, std::size_t n) {
  std::uint32_t crc = 0xFFFFFFFFu;
  const auto* p = static_cast<const std::uint8_t*>(data);
  for (std::size_t i = 0; i < n; ++i) {
    crc ^= p[i];
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// The tables are process-wide and filled once, as the start-up does.
class NoiseTables : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Resetting first makes the tables start from the generator's first seed, so the pinned values
    // hold.
    resetRandomGenerator();
    initNoiseTables();
  }
};

TEST_F(NoiseTables, PinnedEntriesAndChecksums) {
  const float* f = noiseFloatTable();
  const std::uint8_t* b = noiseByteTable();
  ASSERT_NE(f, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(f[0], 0x1.243ae4p-2f);  // the first draw from seed 1
  EXPECT_EQ(f[1], 0x1.037054p-2f);
  EXPECT_EQ(f[2], 0x1.7ed8dcp-4f);
  EXPECT_EQ(f[65535], 0x1.aeef2cp-1f);
  EXPECT_EQ(b[0], 24);
  EXPECT_EQ(b[1], 12);
  EXPECT_EQ(b[2], 169);
  EXPECT_EQ(b[100], 135);
  EXPECT_EQ(b[65535], 238);
  EXPECT_EQ(crc32(f, kNoiseTableSize * sizeof(float)), 0xa13b3ebdu);
  EXPECT_EQ(crc32(b, kNoiseTableSize), 0xd35ae608u);
}

TEST_F(NoiseTables, RangesHold) {
  const float* f = noiseFloatTable();
  const std::uint8_t* b = noiseByteTable();
  for (int i = 0; i < kNoiseTableSize; ++i) {
    ASSERT_GT(f[i], 0.0f) << i;
    ASSERT_LT(f[i], 1.0f) << i;
    ASSERT_NE(b[i], 255) << i;
  }
}

TEST_F(NoiseTables, ReadersWrapTheirIndex) {
  const float* f = noiseFloatTable();
  struct Case { int index; int entry; };
  // Indexes wrap modulo 65536 to a non-negative entry: -1 is 65535, 70000 is 4464, the lowest int
  // is a multiple of 65536 and so gives 0, and the highest int gives 65535.
  for (Case c : {Case{-1, 65535}, Case{65536, 0}, Case{70000, 4464}, Case{0, 0},
                 Case{std::numeric_limits<int>::min(), 0}, Case{std::numeric_limits<int>::max(), 65535}}) {
    EXPECT_EQ(noiseFloatAt(c.index), f[c.entry]) << c.index;
    EXPECT_EQ(noiseFloat(c.index), f[c.entry]) << c.index;
    EXPECT_EQ(noiseByteAt(c.index), noiseByteTable()[c.entry]) << c.index;
  }
  // The signed reader maps an entry in (0, 1) to (-1, 1).
  EXPECT_EQ(noiseSignedAt(3), 2.0f * f[3] - 1.0f);
}

TEST_F(NoiseTables, ListReaders) {
  const float* f = noiseFloatTable();
  // Reads count entries from the start, wrapping past 65535; a count of zero or less gives
  // nothing.
  EXPECT_EQ(randomFloats(65535, 3), (std::vector<float>{f[65535], f[0], f[1]}));
  EXPECT_TRUE(randomFloats(5, 0).empty());
  EXPECT_TRUE(randomFloats(5, -4).empty());
  // This reader returns n + 1 entries, from start through start + n inclusive.
  EXPECT_EQ(noiseFloatsFrom(10, 2), (std::vector<float>{f[10], f[11], f[12]}));
  EXPECT_EQ(noiseFloatsFrom(-1, 1), (std::vector<float>{f[65535], f[0]}));
  EXPECT_TRUE(noiseFloatsFrom(10, -1).empty());
}

TEST_F(NoiseTables, IntBelowStaysBelowItsBound) {
  for (int i = 0; i < kNoiseTableSize; ++i) {
    ASSERT_EQ(noiseIntBelow(1, i), 0);
    int v = noiseIntBelow(10, i);
    ASSERT_GE(v, 0);
    ASSERT_LE(v, 9);
  }
  EXPECT_EQ(noiseIntBelow(10, 0), 2);  // 0.2854 * 10
}

TEST_F(NoiseTables, OffsetReaderWrapsInsteadOfOverflowing) {
  const float* f = noiseFloatTable();
  // Adds the floored product of the two floats to the base: 10 + 2.5 * 2 is entry 15, 10 - 0.5
  // floors to 9, and the highest int plus 1 wraps to 0.
  EXPECT_EQ(noiseFloatAtOffset(10, 2.5f, 2.0f), f[15]);
  EXPECT_EQ(noiseFloatAtOffset(10, -0.5f, 1.0f), f[9]);
  EXPECT_EQ(noiseFloatAtOffset(std::numeric_limits<int>::max(), 1.0f, 1.0f), f[0]);
  EXPECT_EQ(noiseFloatAtOffset(7, std::numeric_limits<float>::quiet_NaN(), 1.0f), f[7]);
}

TEST(FloatToInt, RoundsDownWithDefinedEnds) {
  struct Case { float v; int i; };
  for (Case c : {Case{2.7f, 2}, Case{-2.7f, -3}, Case{-0.0f, 0}, Case{-0.5f, -1}, Case{3.0f, 3},
                 Case{std::numeric_limits<float>::quiet_NaN(), 0}, Case{1e20f, std::numeric_limits<int>::max()},
                 Case{-1e20f, std::numeric_limits<int>::min()},
                 Case{std::numeric_limits<float>::infinity(), std::numeric_limits<int>::max()}}) {
    // Floors toward negative infinity, so -0.5 gives -1; NaN gives 0, and out-of-range values
    // saturate.
    EXPECT_EQ(floatToInt(c.v), c.i) << c.v;
  }
}

TEST(RandomGenerator, SeedHandlingAndClamp) {
  // A separate seed variable: -1 and 0 both start from seed 1.
  std::int32_t a = -1, b = 0;
  resetRandomGenerator();
  float fromMinusOne = randomUniform(a);
  resetRandomGenerator();
  float fromZero = randomUniform(b);
  EXPECT_EQ(fromMinusOne, fromZero);
  // Both draws equal the table's first entry, the first draw from seed 1.
  EXPECT_EQ(fromMinusOne, 0x1.243ae4p-2f);
  std::int32_t lowest = std::numeric_limits<std::int32_t>::min();
  float v = randomUniform(lowest);  // no overflow on negation
  EXPECT_GT(v, 0.0f);
  EXPECT_LT(v, 1.0f);
  for (int i = 0; i < 1000; ++i) {
    float s = randomSigned();
    ASSERT_GT(s, -1.0f);
    ASSERT_LT(s, 1.0f);
  }
}

}  // namespace
}  // namespace quill::audio
