/*
 * Checks the packed byte layout that FixedLayout gives to scalars, pairs and tuples: size is the
 * sum of the component sizes, alignment is the smallest component alignment, and components sit in
 * order with no padding. writeTo and readFrom work at a buffer's start, writeElement and
 * readElement at index times size, and readAtOffset and writeAtOffset at a byte offset. The tests
 * write with one of these and read back with another or with memcpy, so all of them must agree on
 * the same offsets.
 */
#include "util/layout.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <tuple>

namespace quill {
namespace {

using Byte3 = std::tuple<std::uint8_t, std::uint8_t, std::uint8_t>;
using Float4 = std::tuple<float, float, float, float>;
using ByteFloat = std::pair<std::uint8_t, float>;
using FloatByte = std::tuple<float, std::uint8_t>;

TEST(FixedLayout, TupleSizeIsTheSumAndAlignmentTheMinimum) {
  EXPECT_EQ(layoutSize<Byte3>(), 3u);
  EXPECT_EQ(layoutAlignment<Byte3>(), 1u);
  EXPECT_EQ(layoutSize<Float4>(), 16u);
  EXPECT_EQ(layoutAlignment<Float4>(), 4u);
  EXPECT_EQ(layoutSize<ByteFloat>(), 5u);
  EXPECT_EQ(layoutAlignment<ByteFloat>(), 1u);
  EXPECT_EQ(layoutSize<FloatByte>(), 5u);
  EXPECT_EQ(layoutAlignment<FloatByte>(), 1u);
  using Mixed = std::tuple<double, std::uint16_t, float>;
  // Sizes 8 + 2 + 4 give 14; alignments 8, 2 and 4 give the minimum, 2.
  EXPECT_EQ(layoutSize<Mixed>(), 14u);
  EXPECT_EQ(layoutAlignment<Mixed>(), 2u);
  // The two floats before component 2 take 2 × 4 = 8 bytes.
  EXPECT_EQ((FixedLayout<Float4>::offset<2>()), 8u);
  // The value passed is never looked at.
  EXPECT_EQ(layoutSize(Float4{}), layoutSize(Float4{1, 2, 3, 4}));
  EXPECT_EQ(layoutAlignment(ByteFloat{9, 1.5f}), 1u);
}

TEST(FixedLayout, ComponentsArePackedInOrderWithoutPadding) {
  std::array<std::byte, 16> buf{};
  writeTo(buf.data(), ByteFloat{7, 2.5f});
  EXPECT_EQ(std::to_integer<int>(buf[0]), 7);
  float f;
  // memcpy is used because byte 1 of a std::byte array need not be float-aligned.
  std::memcpy(&f, buf.data() + 1, 4);
  EXPECT_EQ(f, 2.5f);
  EXPECT_EQ(readFrom<ByteFloat>(buf.data()), (ByteFloat{7, 2.5f}));

  buf = {};
  writeTo(buf.data(), FloatByte{-1.0f, 200});
  // The float fills bytes 0 to 3, so the byte lands at 4.
  EXPECT_EQ(std::to_integer<int>(buf[4]), 200);
  EXPECT_EQ(readFrom<FloatByte>(buf.data()), (FloatByte{-1.0f, 200}));
}

TEST(FixedLayout, ArrayElementsStartAtMultiplesOfTheSize) {
  std::array<std::byte, 12> pixels{};
  for (std::size_t i = 0; i < 4; ++i)
    writeElement(pixels.data(), i, Byte3{std::uint8_t(i), std::uint8_t(10 + i), std::uint8_t(20 + i)});
  // Element i starts at i × 3, so element 1's first component, 1, is at byte 3.
  EXPECT_EQ(std::to_integer<int>(pixels[3]), 1);  // the second pixel starts at byte 3
  EXPECT_EQ(readElement<Byte3>(pixels.data(), 2), (Byte3{2, 12, 22}));
  // Writing one element leaves its neighbours alone.
  writeElement(pixels.data(), 1, Byte3{99, 98, 97});
  EXPECT_EQ(readElement<Byte3>(pixels.data(), 0), (Byte3{0, 10, 20}));
  EXPECT_EQ(readElement<Byte3>(pixels.data(), 2), (Byte3{2, 12, 22}));

  std::array<std::byte, 48> floats{};
  writeElement(floats.data(), 2, Float4{1, 2, 3, 4});
  // Element 2 starts at 2 × 16 = 32, and its third float sits 8 bytes further in.
  EXPECT_EQ(readAtOffset<float>(floats.data(), 32 + 8), 3.0f);
  writeAtOffset(floats.data(), 4, 7.5f);
  EXPECT_EQ(std::get<1>(readElement<Float4>(floats.data(), 0)), 7.5f);
}

TEST(FixedLayout, UnalignedComponentsAtOddAddressesRoundTrip) {
  std::array<std::byte, 64> buf{};
  using Odd = std::tuple<std::uint8_t, double, std::int32_t, std::uint16_t>;
  const Odd v{1, -3.25, -123456, 65535};
  // Odd is 1 + 8 + 4 + 2 = 15 bytes, so from base 1 the elements start at 1, 16 and 31, and the
  // doubles at 17 and 32 are not 8-aligned.
  for (std::size_t i = 0; i < 3; ++i) writeElement(buf.data() + 1, i, v);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(readElement<Odd>(buf.data() + 1, i), v);
}

TEST(FixedLayout, NonLayoutTypesAreRejectedAtCompileTime) {
  static_assert(HasFixedLayout<float>);
  static_assert(HasFixedLayout<Float4>);
  static_assert(!HasFixedLayout<std::tuple<int>>);
  static_assert(!HasFixedLayout<std::tuple<int, int, int, int, int>>);
  static_assert(!HasFixedLayout<std::tuple<int, int*>>);
  // The static_asserts already stop compilation on failure; SUCCEED only records a pass.
  SUCCEED();
}

}  // namespace
}  // namespace quill
