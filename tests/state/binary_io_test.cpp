/*
 * Tests the binary value helpers against scratch files. Int32 values must be four little-endian
 * bytes, any plain value must round-trip through its raw bytes with no header or padding, and a
 * short read or a failed write must raise IoError. Each file is created with std::tmpfile, filled,
 * and rewound before it is read.
 */
#include "state/geometry/binary_io.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "../common/failure.hpp"
#include "util/vec.hpp"

namespace quill::state {
namespace {

// Lets unique_ptr close a FILE. A std::tmpfile is removed when it is closed.
struct Closer {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

// A scratch file holding the bytes, positioned at its start.
std::unique_ptr<std::FILE, Closer> fileWith(const std::vector<unsigned char>& bytes) {
  std::unique_ptr<std::FILE, Closer> f(std::tmpfile());
  // Nothing is written for an empty input, which leaves an empty file.
  if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f.get());
  // Rewinds after writing so that reads start at the first byte.
  std::rewind(f.get());
  return f;
}

TEST(BinaryValues, Int32IsFourLittleEndianBytes) {
  // The first four bytes read as 0x12345678. The last four, fe ff ff ff, are −2 in two's
  // complement.
  auto f = fileWith({0x78, 0x56, 0x34, 0x12, 0xfe, 0xff, 0xff, 0xff});
  EXPECT_EQ(readInt32(f.get()), 0x12345678);
  EXPECT_EQ(readInt32(f.get()), -2);

  auto out = fileWith({});
  writeInt32(out.get(), -2);
  writeInt32(out.get(), 0x01020304);
  // Rewinds after writing so the bytes just written can be read back.
  std::rewind(out.get());
  unsigned char back[8] = {};
  ASSERT_EQ(std::fread(back, 1, 8, out.get()), 8u);
  EXPECT_EQ(std::vector<unsigned char>(back, back + 8),
            (std::vector<unsigned char>{0xfe, 0xff, 0xff, 0xff, 4, 3, 2, 1}));
}

TEST(BinaryValues, AnyPlainValueRoundTrips) {
  auto f = fileWith({});
  writeBinaryValue(f.get(), Vec3(1.5f, -2, 1e-30f));
  writeBinaryValue(f.get(), 0.1f);
  writeBinaryValue(f.get(), std::int16_t(-7));
  // A Vec3 is 3 × 4 = 12 bytes, a float 4 and an int16 2, so the values lie back to back with
  // nothing between them.
  EXPECT_EQ(std::ftell(f.get()), 12 + 4 + 2);
  std::rewind(f.get());
  EXPECT_EQ(readBinaryValue<Vec3>(f.get()), Vec3(1.5f, -2, 1e-30f));
  EXPECT_EQ(readBinaryValue<float>(f.get()), 0.1f);
  EXPECT_EQ(readBinaryValue<std::int16_t>(f.get()), -7);
}

TEST(BinaryValues, AShortReadIsAnInputOutputFailure) {
  auto f = fileWith({1, 2, 3, 4, 5, 6, 7});
  // Of the seven bytes, the int32 takes four, which leaves 3 of the 12 bytes a Vec3 needs. The
  // message names the label given to the read.
  EXPECT_EQ(readBinaryValue<std::int32_t>(f.get()), 0x04030201);
  EXPECT_EQ(test::failureOf<IoError>([&] { readBinaryValue<Vec3>(f.get(), "Data/x"); }),
            "Data/x: the file ends after 3 of 12 bytes");
  // The file is now at its end, so any further read fails as well.
  EXPECT_THROW(readInt32(f.get()), IoError);
}

TEST(BinaryValues, AFailedWriteIsAnInputOutputFailure) {
  std::unique_ptr<std::FILE, Closer> full(std::fopen("/dev/full", "wb"));
  if (!full) GTEST_SKIP() << "no /dev/full";
  // Without a buffer, the write to /dev/full fails inside writeInt32 rather than at a later flush.
  std::setvbuf(full.get(), nullptr, _IONBF, 0);
  EXPECT_THROW(writeInt32(full.get(), 1), IoError);
}

}  // namespace
}  // namespace quill::state
