/*
 * Tests for XOR scrambling, the keyed MD5 digest and the two fixed keys built from a seeded
 * two-component generator. xorScramble XORs byte i with key[i % keyLength], starting again at key
 * byte 0 on each call. keyedDigest scrambles a buffer with hashKey, takes its MD5 and puts the
 * bytes back. keyedDigestOfFile must give the same digest for a file's bytes.
 */
#include "files/scramble.hpp"

#include <gtest/gtest.h>

#include <set>

#include "files/keys.hpp"
#include "../common/files.hpp"

namespace quill::files {
namespace {

using namespace quill::test;

TEST(XorScramble, IsItsOwnInverseAndRestartsTheKeyPerCall) {
  const auto key = noiseBytes(16, 99);
  const auto plain = noiseBytes(50);
  auto buf = plain;
  xorScramble(buf.data(), key.data(), 50, 16);
  EXPECT_NE(buf, plain);
  for (std::size_t i = 0; i < 50; ++i) EXPECT_EQ(buf[i], plain[i] ^ key[i % 16]) << i;
  xorScramble(buf.data(), key.data(), 50, 16);
  EXPECT_EQ(buf, plain);

  // A call over bytes 5..9 starts at key byte 0, not 5.
  buf = plain;
  // Byte 5 takes key[0] and byte 9 takes key[4]; every byte outside 5..9 stays as it was.
  xorScramble(buf.data() + 5, key.data(), 5, 16);
  for (std::size_t i = 0; i < 50; ++i) {
    const std::uint8_t want = (i >= 5 && i < 10) ? plain[i] ^ key[i - 5] : plain[i];
    EXPECT_EQ(buf[i], want) << i;
  }
}

TEST(XorScramble, NonPositiveLengthChangesNothing) {
  const auto key = noiseBytes(4, 3);
  const auto plain = noiseBytes(8);
  auto buf = plain;
  xorScramble(buf.data(), key.data(), 0, 4);
  xorScramble(buf.data(), key.data(), -3, 4);
  EXPECT_EQ(buf, plain);
}

TEST(XorScramble, KeyRepeatsEveryKeyLength) {
  std::vector<std::uint8_t> buf(4097, 0);
  // Over zero bytes the output is the key itself. Since kKeyLength is 4096, byte 4096 wraps round
  // to key byte 0 while byte 4095 is still the key's last byte.
  xorScramble(buf.data(), archiveKey(), 4097, kKeyLength);
  EXPECT_EQ(buf[4096], archiveKey()[0]);
  EXPECT_EQ(buf[4095], archiveKey()[4095]);
}

TEST(KeyedDigest, RestoresTheBufferAndKeysTheDigest) {
  const auto plain = noiseBytes(5000);
  auto buf = plain;
  const MD5 keyed = keyedDigest(buf.data(), 5000);
  EXPECT_EQ(buf, plain);
  EXPECT_NE(keyed, md5OfBuffer(plain.data(), 5000));

  auto manual = plain;
  // The reference computation: XOR with hashKey repeating every 4096 bytes, then plain MD5.
  for (std::size_t i = 0; i < manual.size(); ++i) manual[i] ^= hashKey()[i % 4096];
  EXPECT_EQ(keyed, md5OfBuffer(manual.data(), 5000));

  // With nothing to scramble, a null, empty buffer digests exactly like plain MD5 of no bytes.
  EXPECT_EQ(keyedDigest(nullptr, 0), md5OfBuffer(nullptr, 0));
}

TEST(KeyedDigest, OfAFileEqualsOfItsBytes) {
  TempDir dir;
  // The sizes cover empty, one byte, exactly one key length, a key length and a tail, and 1 MiB
  // plus 17 bytes, so the key position must run on unbroken across the whole file.
  for (std::size_t n : {0, 1, 4096, 5000, 4096 * 256 + 17}) {
    auto bytes = noiseBytes(n, std::uint32_t(n));
    writeBytes(dir.path() / "f", bytes);
    EXPECT_EQ(keyedDigestOfFile((dir.path() / "f").string()),
              keyedDigest(bytes.data(), std::int32_t(n)))
        << n << " bytes";
  }
  EXPECT_THROW(keyedDigestOfFile((dir.path() / "missing").string()), IoError);
  EXPECT_THROW(keyedDigestOfFile(dir.path().string()), IoError);
}

TEST(ArchiveKeys, AreBuiltOnceFromDifferentSeeds) {
  // Comparing pointers: each key is built once and the same buffer is returned on every call.
  EXPECT_EQ(archiveKey(), archiveKey());
  EXPECT_EQ(hashKey(), hashKey());
  const std::vector<std::uint8_t> a(archiveKey(), archiveKey() + kKeyLength);
  const std::vector<std::uint8_t> h(hashKey(), hashKey() + kKeyLength);
  EXPECT_NE(a, h);
  // Not a degenerate stream: most byte values occur.
  EXPECT_GT(std::set<std::uint8_t>(a.begin(), a.end()).size(), 240u);
  EXPECT_GT(std::set<std::uint8_t>(h.begin(), h.end()).size(), 240u);
}

TEST(ArchiveKeys, ASeedAlwaysGivesTheSameKey) {
  EXPECT_EQ(buildKey(12345), buildKey(12345));
  EXPECT_NE(buildKey(12345), buildKey(12346));
  // The seed's sign is dropped, so -12345 builds the same key as 12345.
  EXPECT_EQ(buildKey(-12345), buildKey(12345));
}

TEST(LecuyerGenerator, StepsBothComponents) {
  LecuyerGenerator g{1, 1};
  // 40014 - 40692 < 1, so the modulus less one is added.
  EXPECT_EQ(g.next(), 40014 - 40692 + 2147483562);
  // Each component is multiplied by its own factor, so from states 1 and 1 one step leaves exactly
  // the factors.
  EXPECT_EQ(g.s1, 40014);
  EXPECT_EQ(g.s2, 40692);
  // 1601120196 - 1655838864 < 1 again.
  EXPECT_EQ(g.next(), 2092764894);
}

TEST(LecuyerGenerator, SeedsStayInsideTheComponentRanges) {
  // Edge seeds, including both int64 extremes and values beside the first modulus, must land in
  // 1..2147483562 and 1..2147483398. A component at 0 would stay 0 forever under multiplication.
  for (std::int64_t seed : {std::int64_t(0), std::int64_t(1), std::int64_t(2147483561),
                            std::int64_t(2147483562), INT64_MAX, INT64_MIN}) {
    const LecuyerGenerator g = LecuyerGenerator::fromSeed(seed);
    EXPECT_GE(g.s1, 1);
    EXPECT_LE(g.s1, 2147483562);
    EXPECT_GE(g.s2, 1);
    EXPECT_LE(g.s2, 2147483398);
  }
  // Neighbouring seeds 0 and 1 must not collapse to the same first component.
  EXPECT_NE(LecuyerGenerator::fromSeed(0).s1, LecuyerGenerator::fromSeed(1).s1);
}

}  // namespace
}  // namespace quill::files
