/*
 * Tests the texture registry and the pixel generators without a GL context. Texture objects are
 * plain numbers written straight into the registry, and generated pixels are compared byte by
 * byte.
 */
#include <gtest/gtest.h>

#include "framework/texture.hpp"
#include "framework/texture_generated.hpp"
#include "util/errors.hpp"

namespace quill::fw {
namespace {

TEST(TextureRegistry, FindsByExactNameAndNamesWhatIsMissing) {
  // Replaces the whole registry; 7 and 9 are never passed to GL.
  textureRegistry().write(TextureMap{{"a.jpg", Tex{7, {256, 128}}}, {"b.png", Tex{9, {1, 2}}}});
  EXPECT_EQ(findTexture("a.jpg").tex_object, 7u);
  EXPECT_EQ(findTexture("a.jpg").tex_size, (TexSize{256, 128}));
  // Lookup is exact: a case change, a trailing space, the empty name and the Data/ path all miss,
  // and the message quotes the name as given.
  for (const std::string name : {"A.jpg", "a.jpg ", "", "Data/a.jpg"}) {
    try {
      findTexture(name);
      ADD_FAILURE() << "found " << name;
    } catch (const IoError& e) {
      EXPECT_EQ(std::string(e.what()), "texture '" + name + "' not found!");
    }
  }
}

TEST(TextureRegistry, MapFromListKeepsTheLaterOfTwoEqualNames) {
  const NamedTextures list = {{"x.jpg", Tex{1, {1, 1}}}, {"y.jpg", Tex{2, {2, 2}}}, {"x.jpg", Tex{3, {3, 3}}}};
  // When a name repeats, the later entry wins, so x.jpg maps to object 3.
  const TextureMap map = textureMapFrom(list);
  ASSERT_EQ(map.size(), 2u);
  EXPECT_EQ(map.at("x.jpg").tex_object, 3u);
  EXPECT_EQ(map.at("y.jpg").tex_object, 2u);
}

TEST(TextureRegistry, DataMemberNames) {
  const std::pair<std::string, std::string> cases[] = {
      {"a.jpg", "Data/a.jpg"}, {"sub/b.png", "Data/sub/b.png"}, {"/abs.png", "/abs.png"}, {"", "Data"}};
  for (const auto& [name, member] : cases) EXPECT_EQ(dataMemberName(name), member);
}

TEST(GeneratedTextures, CubeFaceOfSizeTwoSamplesTheCornerDirections) {
  // +X, f the identity, signed bytes: +-1/sqrt(3) maps to 201 and 54.
  const auto pixels = cubeFacePixels<SignedRGBPixel>(cubeMapFaceTable[0], 2, [](Vec3 d) { return d; });
  // Every texel's x byte is 201 because the +X face looks along positive x; the y and z bytes
  // carry the sign of each corner.
  const std::vector<std::uint8_t> expected = {201, 201, 201, 201, 201, 54, 201, 54, 201, 201, 54, 54};
  ASSERT_EQ(pixels.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(std::to_integer<int>(pixels[i]), expected[i]) << i;
}

TEST(GeneratedTextures, EveryFaceLooksOutwardAlongItsAxis) {
  // The centre texel of an odd face points straight along the face's axis.
  const Vec3 axes[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (std::size_t f = 0; f < 6; ++f) {
    for (int n : {1, 3}) {
      // n / 2 is the centre texel for both n = 1 and n = 3.
      const Vec3 d = cubeTexelDirection(cubeMapFaceTable[f], n, n / 2, n / 2);
      EXPECT_NEAR(d.x, axes[f].x, 1e-6) << f;
      EXPECT_NEAR(d.y, axes[f].y, 1e-6) << f;
      EXPECT_NEAR(d.z, axes[f].z, 1e-6) << f;
    }
  }
}

TEST(GeneratedTextures, OneDimensionalPixelsArePackedInIndexOrder) {
  const auto pixels = generatedPixels<RGBPixel>(3, [](int i) { return Vec3(0.0f, float(i) / 2.0f, 1.0f); });
  // Green is i/2, so 0, 0.5 and 1 become 0, 128 and 255; each pixel's three bytes follow in index
  // order.
  const std::vector<int> expected = {0, 0, 255, 0, 128, 255, 0, 255, 255};
  ASSERT_EQ(pixels.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(std::to_integer<int>(pixels[i]), expected[i]) << i;
  // A count of zero gives no bytes.
  EXPECT_TRUE(generatedPixels<RGBPixel>(0, [](int) { return Vec3(1.0f); }).empty());
}

}  // namespace
}  // namespace quill::fw
