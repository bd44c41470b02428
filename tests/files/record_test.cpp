/*
 * Tests the fixed-size record header that writeRecordHeader fills from a File and readRecordHeader
 * parses back. The tests pin the byte layout: a 32-bit name length at byte 0, the name zero-padded
 * over bytes 4 to 63, 16 hash bytes at 64, the format word at 80 and the length at 84. They also
 * check that names over 60 bytes are refused both ways.
 */
#include "files/record.hpp"

#include <gtest/gtest.h>

#include <array>

#include "util/errors.hpp"

namespace quill::files {
namespace {

using Header = std::array<std::uint8_t, kHeaderSize>;

Header encode(const File& f) {
  Header h;
  // The 0xee fill shows that the writer pads names with zeros rather than leaving bytes untouched.
  h.fill(0xee);
  writeRecordHeader(h.data(), f);
  return h;
}

TEST(RecordHeader, NameFieldLayout) {
  const struct {
    std::string name;
  } cases[] = {{""}, {"abc"}, {std::string(60, 'n')}, {std::string("a\0b\xff", 4)}};
  for (const auto& c : cases) {
    File f;
    f.f_name = c.name;
    const Header h = encode(f);
    EXPECT_EQ(readU32(h.data()), c.name.size());
    for (std::size_t i = 0; i < 60; ++i) {
      // Past the name each byte up to 60 must be zero, so for "abc" that is header bytes 7 to 63.
      const std::uint8_t want = i < c.name.size() ? std::uint8_t(c.name[i]) : 0;
      EXPECT_EQ(h[4 + i], want) << "name '" << c.name << "' byte " << i;
    }
    EXPECT_EQ(readRecordHeader(h.data())->f_name, c.name);
  }
}

TEST(RecordHeader, RoundTripsEveryField) {
  File f;
  f.f_name = "Shaders/x.vsh";
  f.f_hash = MD5{{0x04030201, 0x08070605, 0x0c0b0a09, 0x100f0e0d}};
  f.f_format = {true, false};
  f.f_len = 123456;
  f.f_offset = 999;  // not stored
  const Header h = encode(f);
  // The four hash words land as bytes 1 to 16, lowest byte of each word first.
  for (int i = 0; i < 16; ++i) EXPECT_EQ(h[64 + i], i + 1);
  EXPECT_EQ(readU32(h.data() + 80), 1u);
  EXPECT_EQ(readU32(h.data() + 84), 123456u);
  File back = *readRecordHeader(h.data());
  EXPECT_EQ(back.f_offset, 0);
  back.f_offset = 999;
  EXPECT_EQ(back, f);
}

TEST(RecordHeader, FlagsUseTheTwoLowBits) {
  const struct {
    std::uint32_t word;
    Format format;
  } cases[] = {{0, {false, false}}, {1, {true, false}},  {2, {false, true}},
               {3, {true, true}},   {5, {true, false}},  {0xfffffffc, {false, false}}};
  for (const auto& c : cases) {
    // Only the two low bits count, so 5 decodes as 1 does and 0xfffffffc as 0.
    EXPECT_EQ(decodeFormat(c.word), c.format) << c.word;
    EXPECT_LE(encodeFormat(c.format), 3u);
    EXPECT_EQ(decodeFormat(encodeFormat(c.format)), c.format);
  }
}

TEST(RecordHeader, NamesOverSixtyBytesAreRefused) {
  File f;
  f.f_name = std::string(61, 'x');
  Header h;
  h.fill(0xee);
  EXPECT_THROW(writeRecordHeader(h.data(), f), InternalError);
  // A refused write leaves every byte as it was.
  for (std::uint8_t b : h) EXPECT_EQ(b, 0xee);

  Header stored{};
  writeU32(stored.data(), 61);
  EXPECT_FALSE(readRecordHeader(stored.data()).has_value());
  writeU32(stored.data(), 0xffffffff);
  EXPECT_FALSE(readRecordHeader(stored.data()).has_value());
}

TEST(RecordHeader, LengthIsReadAsSigned) {
  Header h{};
  writeU32(h.data() + 84, 0x80000000u);
  // A set top bit reads back negative.
  EXPECT_LT(readRecordHeader(h.data())->f_len, 0);
}

}  // namespace
}  // namespace quill::files
