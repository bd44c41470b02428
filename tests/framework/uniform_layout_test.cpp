/*
 * Checks which types the uniform layout accepts, and how it turns values into bytes. Two concepts
 * let static_assert test both acceptance and rejection without a hard compile error. At run time,
 * floatsIn and packed turn a list of values into bytes and back into floats, so each expectation
 * is a plain float list. Writes and reads at an odd byte address check that elements sit back to
 * back with no padding and need no alignment.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <tuple>
#include <vector>

#include "framework/uniform.hpp"
#include "util/layout.hpp"

namespace quill::fw {
namespace {

// A record the layout knows nothing about.
struct Plain {
  float x;
};

// True only when Unifrm<T> names a type, so a rejected T makes the concept false rather than
// failing the build.
template <class T>
concept NamesAUnifrm = requires { typename Unifrm<T>; };
// Only asks whether the call setUniform(0, v) is well formed; nothing is called.
template <class T>
concept SettableUniform = requires(const T& v) { setUniform(0, v); };

TEST(UniformLayout, OnlyValuesWithAFixedLayoutAreUniforms) {
  static_assert(NamesAUnifrm<float> && NamesAUnifrm<Vec3> && NamesAUnifrm<Idx1<std::int32_t>>);
  // Each of these must be rejected, including an Idx1 whose component has no layout.
  static_assert(!NamesAUnifrm<Plain> && !NamesAUnifrm<std::tuple<float>> && !NamesAUnifrm<Idx1<Plain>>);
  static_assert(SettableUniform<Vec4> && SettableUniform<Idx1<float>>);
  static_assert(!SettableUniform<Plain> && !SettableUniform<float*>);
  SUCCEED();
}

// The floats of a run of bytes, as GL's vector calls read them.
std::vector<float> floatsIn(const std::vector<std::byte>& bytes) {
  // A trailing part of a float is dropped: 10 bytes give 2 floats.
  std::vector<float> out(bytes.size() / sizeof(float));
  std::memcpy(out.data(), bytes.data(), out.size() * sizeof(float));
  return out;
}

template <class T>
std::vector<std::byte> packed(const std::vector<T>& values) {
  // The buffer holds exactly values.size() elements of layoutSize<T>() bytes; writeElement puts
  // element i at i times that size.
  std::vector<std::byte> bytes(values.size() * layoutSize<T>());
  for (std::size_t i = 0; i < values.size(); ++i) writeElement(bytes.data(), i, values[i]);
  return bytes;
}

TEST(UniformLayout, VectorsAreTheirComponentsInOrder) {
  EXPECT_EQ(floatsIn(packed(std::vector<Vec2>{{1, 2}, {3, 4}})), (std::vector<float>{1, 2, 3, 4}));
  EXPECT_EQ(floatsIn(packed(std::vector<Vec3>{{1, 2, 3}, {4, 5, 6}})), (std::vector<float>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(floatsIn(packed(std::vector<Vec4>{{1, 2, 3, 4}, {5, 6, 7, 8}})),
            (std::vector<float>{1, 2, 3, 4, 5, 6, 7, 8}));

  // Read back from any byte address, one element after another.
  std::array<std::byte, 1 + 3 * 16> bytes{};
  // One leading byte makes every address odd. Three 16-byte slots follow. Element 1 of Vec4 fills
  // bytes 16 to 31 past the base, so its third component is at 16 + 8.
  writeElement(bytes.data() + 1, 1, Vec4(-1.5f, 0.25f, 3e8f, -0.0f));
  EXPECT_EQ(readAtOffset<float>(bytes.data() + 1, 16 + 8), 3e8f);
  EXPECT_EQ(readElement<Vec4>(bytes.data() + 1, 1), Vec4(-1.5f, 0.25f, 3e8f, -0.0f));
  // Slot 0 was never written, and the zero-initialised array reads back as zeros.
  EXPECT_EQ(readElement<Vec3>(bytes.data() + 1, 0), Vec3(0, 0, 0));
  // Vec3 is 12 bytes, so element 2 covers bytes 24 to 35. It overwrites the Vec4's last two
  // components but leaves bytes 16 to 23 alone for the Vec2 read below.
  writeElement(bytes.data() + 1, 2, Vec3(7, 8, 9));
  EXPECT_EQ(readElement<Vec3>(bytes.data() + 1, 2), Vec3(7, 8, 9));
  EXPECT_EQ(readAtOffset<Vec2>(bytes.data() + 1, 16), Vec2(-1.5f, 0.25f));
}

TEST(UniformLayout, AWrappedComponentIsTheBareComponent) {
  // Two Idx1<float> pack to exactly two floats, with nothing around them.
  EXPECT_EQ(floatsIn(packed(std::vector<Idx1<float>>{{2.5f}, {-8.0f}})), (std::vector<float>{2.5f, -8.0f}));

  std::array<std::byte, 9> bytes{};
  // Nine bytes give two 4-byte slots at the odd offsets 1 and 5.
  writeTo(bytes.data() + 1, Idx1<std::int32_t>{-123456});
  EXPECT_EQ(readFrom<std::int32_t>(bytes.data() + 1), -123456);
  writeTo(bytes.data() + 5, std::int32_t{77});
  // Bytes written as a bare int32_t read back as Idx1, and the reverse holds above.
  EXPECT_EQ(readFrom<Idx1<std::int32_t>>(bytes.data() + 5).idx1, 77);
  // The write at offset 5 must not have touched bytes 1 to 4.
  EXPECT_EQ(readFrom<Idx1<std::int32_t>>(bytes.data() + 1).idx1, -123456);
}

}  // namespace
}  // namespace quill::fw
