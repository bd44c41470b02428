/*
 * Checks the MD5 functions against fixed digests, against the md5sum command run on the same
 * bytes, and against each other. The raw digest bytes, the MD5 word form and its text, and a
 * context fed in pieces must all agree.
 */
#include "../common/process.hpp"
#include "files/md5.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>


namespace quill::files {
namespace {

using namespace quill::test;

// Two lowercase hex digits per byte, so {0x0a, 0xff} gives "0aff". The three-byte buffer holds the
// two digits and the terminator.
std::string hexOf(const std::uint8_t* b, std::size_t n) {
  std::string s;
  char two[3];
  for (std::size_t i = 0; i < n; ++i) {
    std::snprintf(two, sizeof two, "%02x", b[i]);
    s += two;
  }
  return s;
}

std::string md5Hex(const std::vector<std::uint8_t>& data) {
  std::uint8_t out[16];
  md5Digest(data.data(), out, std::int32_t(data.size()));
  return hexOf(out, 16);
}

TEST(Md5, MatchesTheRfc1321TestSuite) {
  const struct {
    std::string message;
    std::string digest;
  } cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
       "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"1234567890123456789012345678901234567890"
       "1234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (const auto& c : cases) EXPECT_EQ(md5Hex(bytesOf(c.message)), c.digest) << c.message;
}

TEST(Md5, TextFormShowsLittleEndianWords) {
  // Each word is printed as eight hex digits read little-endian from the digest bytes. The empty
  // message's digest begins d4 1d 8c d9, which gives the word d98c1dd4.
  EXPECT_EQ(md5Text(md5OfBuffer(nullptr, 0)), "d98c1dd4:04b2008f:980980e9:7e42f8ec");
  const auto abc = bytesOf("abc");
  EXPECT_EQ(md5Text(md5OfBuffer(abc.data(), 3)), "98500190:b04fd23c:7d3f96d6:727fe128");
  EXPECT_EQ(md5Text(MD5{{0x1a2b, 0, 0xffffffff, 0x80}}), "00001a2b:00000000:ffffffff:00000080");
  EXPECT_EQ(md5ListText({MD5{{1, 2, 3, 4}}, MD5{}}),
            "[00000001:00000002:00000003:00000004,00000000:00000000:00000000:00000000]");
  EXPECT_EQ(md5ListText({}), "[]");
}

TEST(Md5, NonPositiveLengthDigestsTheEmptyMessage) {
  const auto abc = bytesOf("abc");
  // A negative or zero length ignores the pointer and its bytes.
  EXPECT_EQ(md5OfBuffer(abc.data(), -5), md5OfBuffer(nullptr, 0));
  EXPECT_EQ(md5OfBuffer(abc.data(), 0), md5OfBuffer(nullptr, 0));
}

TEST(Md5, MemoryImageIsTheDigestBytes) {
  const auto data = noiseBytes(100);
  std::uint8_t raw[16];
  md5Digest(data.data(), raw, 100);
  const MD5 d = md5OfBuffer(data.data(), 100);
  std::uint8_t image[16];
  md5ToBytes(d, image);
  EXPECT_EQ(hexOf(raw, 16), hexOf(image, 16));
  EXPECT_EQ(md5FromBytes(raw), d);
  // Word i holds bytes 4i to 4i+3, lowest byte first. So byte 0 is word 0's low byte and byte 7 is
  // word 1's high byte.
  EXPECT_EQ(raw[0], std::uint8_t(d.words[0]));
  EXPECT_EQ(raw[7], std::uint8_t(d.words[1] >> 24));
}

// The same bytes through md5sum: padding in the last block, padding that
// needs one more block, unaligned starts and many blocks.
TEST(Md5, AgreesWithMd5sum) {
  TempDir dir;
  // A 64-byte block fits 55 message bytes plus the one pad byte and the 8-byte length, so 56
  // forces a second block. Sizes 63 to 65 straddle a block edge.
  for (std::size_t n : {0, 1, 55, 56, 57, 63, 64, 65, 119, 120, 128, 4097, 1000003}) {
    const auto data = noiseBytes(n + 3, std::uint32_t(n));
    // Starting three bytes in makes the digest read from a pointer that is off word alignment.
    const std::vector<std::uint8_t> tail(data.begin() + 3, data.end());  // unaligned source
    writeBytes(dir.path() / "m", tail);
    const RunResult r = run("md5sum m", dir.path());
    ASSERT_EQ(r.status, 0);
    std::uint8_t out[16];
    md5Digest(data.data() + 3, out, std::int32_t(n));
    // md5sum's line starts with the 32-digit hex digest.
    EXPECT_EQ(hexOf(out, 16), r.out.substr(0, 32)) << n << " bytes";
  }
}

TEST(Md5, UpdatesInPiecesEqualOneUpdate) {
  const auto data = noiseBytes(1000);
  std::uint8_t whole[16];
  md5Digest(data.data(), whole, 1000);
  // Steps of 63, 64 and 65 put piece edges short of, on and past block boundaries.
  for (std::size_t step : {1, 3, 63, 64, 65, 200}) {
    Md5Context ctx;
    for (std::size_t i = 0; i < data.size(); i += step) {
      ctx.update(data.data() + i, std::min(step, data.size() - i));
    }
    std::uint8_t pieces[16];
    ctx.finish(pieces);
    EXPECT_EQ(hexOf(pieces, 16), hexOf(whole, 16)) << "step " << step;
  }
}

}  // namespace
}  // namespace quill::files
