/*
 * Checks the full-screen quads used by the lightmap layers: a texture scrolled by a fractional
 * offset, named textures looked up in the texture registry after their colour is set, a
 * noise-textured quad whose texture coordinates start at a noise position chosen from the scene
 * time, and a drifting darkening origin. The fixture fills the noise table, installs the fake
 * audio clock, writes the noise texture name into its cell and registers one 64×64 texture as
 * a.jpg.
 */
#include <gtest/gtest.h>

#include "audio/fake_audio.hpp"
#include "framework/texture.hpp"
#include "lightmaps/render_pass.hpp"
#include "lightmaps/screen_quads.hpp"
#include "noise_fixture.hpp"
#include "recording_gl.hpp"
#include "state/cells.hpp"

namespace quill::lightmaps {
namespace {

using test::noiseTexture;
using test::Op;
using test::RecordingGl;
using test::v;

// (s, t) of the four corners, lower-left, upper-left, upper-right, lower-right.
std::vector<std::array<double, 2>> texCoords(const RecordingGl& gl) {
  std::vector<std::array<double, 2>> out;
  // Only texture-coordinate calls are kept, in call order, so index 1 is the upper-left corner.
  for (const auto& c : gl.only(Op::TexCoord)) out.push_back({c.args[0], c.args[1]});
  return out;
}

constexpr GLuint photoTexture = 42;

class ScreenQuads : public ::testing::Test {
 protected:
  void SetUp() override {
    test::fillNoiseOnce();
    clock = &audio::useFakeAudio();
    state::noiseTextureVar().write(noiseTexture);
    fw::textureRegistry().write({{"a.jpg", fw::Tex{photoTexture, {64, 64}}}});
  }
  audio::FakeAudio* clock = nullptr;
};

TEST_F(ScreenQuads, ScrolledTextureCoversTheSquareOnceAtTheFractionalOffset) {
  const struct {
    float u, v;
    // Only the fractional parts of u and v matter: 1.25 and −0.25 become 0.25 and 0.75, and t runs
    // from the offset at the top to offset + 1 at the bottom.
    std::vector<std::array<double, 2>> corners;
  } cases[] = {{0.0f, 0.0f, {{0, 1}, {0, 0}, {1, 0}, {1, 1}}},
               {1.25f, -0.25f, {{0.25, 1.75}, {0.25, 0.75}, {1.25, 0.75}, {1.25, 1.75}}}};
  for (const auto& c : cases) {
    RecordingGl gl;
    drawScrolledTexture(photoTexture, c.u, c.v, gl);
    EXPECT_EQ(texCoords(gl), c.corners);
    test::expectVertices(gl.primitive(0), {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}}, 0.0, "corners");
    const std::vector<Op> ops = gl.ops();
    // Texturing is enabled and the texture bound before the quad begins; turning texturing off is
    // the last call.
    EXPECT_EQ(std::vector<Op>(ops.begin(), ops.begin() + 3), (std::vector<Op>{Op::Enable, Op::Bind, Op::Begin}));
    EXPECT_EQ(gl.calls[1].args[0], photoTexture);
    EXPECT_EQ(gl.calls.back().op, Op::Disable);
    EXPECT_EQ(gl.calls.back().args[0], GL_TEXTURE_2D);
    // No colour call, so the quad keeps whatever colour was current.
    EXPECT_EQ(gl.count(Op::Color3), 0u);
  }
}

TEST_F(ScreenQuads, NamedTexturesSetTheirColourFirstAndFailAfterItForUnknownNames) {
  RecordingGl gl;
  drawWhiteNamedTextureV("a.jpg", {0.5f, 0.5f}, gl);
  EXPECT_EQ(gl.calls[0].op, Op::Color3);
  EXPECT_EQ(gl.calls[0].args, (std::array<double, 4>{1, 1, 1, 0}));
  EXPECT_EQ(gl.calls[2].args[0], photoTexture);
  EXPECT_EQ(texCoords(gl)[1], (std::array<double, 2>{0.5, 0.5}));

  RecordingGl tinted;
  drawTintedNamedTextureV({0.25f, 0.5f, 0.75f}, "a.jpg", {2.0f, 0.125f}, tinted);
  EXPECT_EQ(tinted.calls[0].args, (std::array<double, 4>{0.25, 0.5, 0.75, 0}));
  // Offset (2.0, 0.125) gives upper-left (0, 0.125): the whole 2.0 drops out.
  EXPECT_EQ(texCoords(tinted)[1], (std::array<double, 2>{0.0, 0.125}));

  RecordingGl missing;
  try {
    drawTintedNamedTexture(1.0f, 0.0f, 0.0f, "nothing.png", 0.0f, 0.0f, missing);
    FAIL() << "no error";
  } catch (const IoError& e) {
    EXPECT_STREQ(e.what(), "texture 'nothing.png' not found!");
  }
  // The colour is set before the lookup fails, so exactly one Color3 call is recorded and nothing
  // is drawn.
  EXPECT_EQ(missing.ops(), std::vector<Op>{Op::Color3});
}

TEST(NoiseOrigin, ReadsTheNoiseAtTheRoundedSceneTimes) {
  test::fillNoiseOnce();
  const struct {
    float sceneMs;
    // At time 0 the indexes are 333 and 517; the first is time + 333 and the second 3.7 × time +
    // 517, each rounded half to even, and negative indexes wrap by 65536, so −334 + 333 = −1 gives
    // 65535.
    std::int64_t n1, n2;
  } cases[] = {
      {0.0f, 333, 517},
      {-330.5f, 2, 65536 + int(std::nearbyint(3.7f * -330.5f + 517.0f))},  // 2.5 rounds to 2
      {-329.5f, 4, 65536 + int(std::nearbyint(3.7f * -329.5f + 517.0f))},  // 3.5 rounds to 4
      {-334.0f, 65535, 65536 + int(std::nearbyint(3.7f * -334.0f + 517.0f))},
  };
  for (const auto& c : cases) {
    const Vec2 o = noiseOrigin(c.sceneMs);
    EXPECT_EQ(o.x, v(c.n1)) << c.sceneMs;
    EXPECT_EQ(o.y, v(c.n2)) << c.sceneMs;
  }
}

TEST_F(ScreenQuads, NoiseQuadSpansFourRepeatsShrinkingWithTheZoom) {
  clock->setSceneMs(0.0f);
  const struct {
    float zoom;
    double span;
  } cases[] = {{0.0f, 4.0}, {0.75f, 1.0}, {1.0f, 0.0}, {1.5f, -2.0}};
  for (const auto& c : cases) {
    RecordingGl gl;
    drawNoiseQuad({1.0f, 0.5f, 0.25f}, c.zoom, 0.8f, gl);
    EXPECT_EQ(gl.ops()[0], Op::Enable);
    EXPECT_EQ(gl.calls[1].op, Op::Bind);
    EXPECT_EQ(gl.calls[1].args[0], noiseTexture);
    EXPECT_EQ(gl.calls[2].op, Op::Color3);
    // The colour (1, 0.5, 0.25) is scaled by the last argument, 0.8.
    EXPECT_NEAR(gl.calls[2].args[0], 0.8, 1e-6);
    EXPECT_NEAR(gl.calls[2].args[1], 0.4, 1e-6);
    EXPECT_NEAR(gl.calls[2].args[2], 0.2, 1e-6);
    const double n1 = v(333), n2 = v(517);
    const auto tc = texCoords(gl);
    const std::vector<std::array<double, 2>> want{
        {n1, n2 + c.span}, {n1, n2}, {n1 + c.span, n2}, {n1 + c.span, n2 + c.span}};
    for (std::size_t k = 0; k < 4; ++k) {
      EXPECT_NEAR(tc[k][0], want[k][0], 1e-6) << c.zoom;
      EXPECT_NEAR(tc[k][1], want[k][1], 1e-6) << c.zoom;
    }
    EXPECT_EQ(gl.calls.back().op, Op::Disable);
    // The quad's last call turns blending off.
    EXPECT_EQ(gl.calls.back().args[0], GL_BLEND);
  }
  RecordingGl dark;
  drawWhiteNoiseQuad(0.0f, 0.0f, dark);
  // With both arguments zero the colour is black.
  EXPECT_EQ(dark.calls[2].args, (std::array<double, 4>{0, 0, 0, 0}));
}

TEST(DarkeningOrigin, DriftsAWidthInTenSecondsAndAHeightInAboutSix) {
  const struct {
    float sceneMs;
    float u, w;
  } cases[] = {{0.0f, 0.0f, 0.3f}, {5000.0f, 0.5f, 0.45f}, {10000.0f, 0.0f, 0.6f}, {-2500.0f, 0.75f, 0.725f}};
  for (const auto& c : cases) {
    const Vec2 o = darkeningOrigin(c.sceneMs);
    EXPECT_NEAR(o.x, c.u, 1e-5f) << c.sceneMs;
    EXPECT_NEAR(o.y, c.w, 1e-5f) << c.sceneMs;
  }
}

}  // namespace
}  // namespace quill::lightmaps
