/*
 * Draws seeded pictures through the show's programs and compares the output pixels. Neutral
 * settings must return the source exactly. Zero saturation must give grey. Changing any single
 * uniform the show writes must alter more than 1% of the view. SetUp puts the pictures and line
 * textures on units 0 to 3. draw passes its settings through drawThrough, so they are written
 * while the program is current.
 */
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "../common/assets_gl_context.hpp"
#include "assets_picture.hpp"

namespace quill::show {
namespace {

using namespace quill::test;

using UniformValue = std::variant<int, float, Vec2>;

void setUniform(const std::string& program, const std::string& name, const UniformValue& value) {
  const GLint at = fw::uniformLocation(program, name);
  // The variant holds one alternative, so exactly one of these writes runs. Ints are used for
  // sampler units and for "deform".
  if (const int* i = std::get_if<int>(&value)) fw::ext::glUniform1iARB(at, *i);
  if (const float* f = std::get_if<float>(&value)) fw::ext::glUniform1fARB(at, *f);
  if (const Vec2* v = std::get_if<Vec2>(&value)) fw::ext::glUniform2fARB(at, v->x, v->y);
}

using Settings = std::vector<std::pair<std::string, UniformValue>>;

// Unit 0: the source picture; unit 3: another picture; units 1 and 2: two
// different line textures for "deform".
class AssetsShadersGlTest : public ShowGlTest {
 protected:
  void SetUp() override {
    ShowGlTest::SetUp();
    source_ = testPicture(1);
    nearest_ = uploadPicture(source_, GL_NEAREST);
    linear_ = uploadPicture(source_, GL_LINEAR);
    other_ = uploadPicture(testPicture(2), GL_NEAREST);
    bindOn(GL_TEXTURE1, GL_TEXTURE_1D, uploadLine(1));
    bindOn(GL_TEXTURE2, GL_TEXTURE_1D, uploadLine(2));
    bindOn(GL_TEXTURE3, GL_TEXTURE_2D, other_);
    // Each upload leaves its texture bound on unit 0, so the nearest-filtered source is bound
    // there again last.
    bindOn(GL_TEXTURE0, GL_TEXTURE_2D, nearest_);
  }

  Pixels draw(const std::string& program, const Settings& settings) {
    return drawThrough(program, [&] {
      for (const auto& [name, value] : settings) setUniform(program, name, value);
    });
  }

  Pixels source_;
  GLuint nearest_ = 0, linear_ = 0, other_ = 0;
};

TEST_F(AssetsShadersGlTest, CopyGivesBackTheSource) {
  EXPECT_EQ(differingPixels(draw("copy", {{"tex", 0}}), source_, 4), 0u);
}

TEST_F(AssetsShadersGlTest, SzinezoWithoutOffsetAndBoostOneLeavesThePicture) {
  const Pixels out = draw("szinezo", {{"tex", 0}, {"hue_offset", 0.0f}, {"boost_saturation", 1.0f}});
  EXPECT_EQ(differingPixels(out, source_, 4), 0u);
}

TEST_F(AssetsShadersGlTest, SzinezoWithoutBoostIsGrey) {
  const Pixels out = draw("szinezo", {{"tex", 0}, {"hue_offset", 0.4f}, {"boost_saturation", 0.0f}});
  for (std::size_t i = 0; i < out.size(); i += 4) {
    // One level of difference between channels is allowed for rounding.
    ASSERT_NEAR(out[i], out[i + 1], 1) << i / 4;
    ASSERT_NEAR(out[i + 1], out[i + 2], 1) << i / 4;
  }
}

TEST_F(AssetsShadersGlTest, Blur16WithoutOffsetCopiesExactly) {
  for (GLuint tex : {nearest_, linear_}) {
    bindOn(GL_TEXTURE0, GL_TEXTURE_2D, tex);
    // A zero offset samples texel centres, so linear filtering must give the same bytes as nearest
    // filtering.
    EXPECT_EQ(differingPixels(draw("blur16", {{"tex", 0}, {"dv", Vec2(0.0f, 0.0f)}}), source_, 4), 0u);
  }
}

// Each uniform the show writes changes the picture when its value changes.
TEST_F(AssetsShadersGlTest, EveryUniformTheShowSetsAffectsThePicture) {
  struct Case {
    std::string program;
    Settings base;
    std::string uniform;
    UniformValue changed;
  };
  // These base settings are the neutral ones checked above, and each case below changes one value
  // from them.
  const Settings szinezo{{"tex", 0}, {"hue_offset", 0.0f}, {"boost_saturation", 1.0f}};
  const Settings blur{{"tex", 0}, {"dv", Vec2(0.0f, 0.0f)}};
  const Settings lcd{{"tex", 0},
                     {"resolution", Vec2(viewWidth, viewHeight)},
                     {"halfpixel1", Vec2(0.0f, 0.0f)},
                     {"halfpixel2", Vec2(0.0f, 0.0f)},
                     {"halfpixel3", Vec2(0.0f, 0.0f)}};
  const Settings vhs{{"tex", 0}, {"deform", 1}};
  const std::vector<Case> cases{
      {"copy", {{"tex", 0}}, "tex", 3},
      {"rgb", blur, "tex", 3},
      {"rgb", blur, "dv", Vec2(0.02f, 0.01f)},
      {"szinezo", szinezo, "tex", 3},
      {"szinezo", szinezo, "hue_offset", 0.3f},
      {"szinezo", szinezo, "boost_saturation", 0.0f},
      {"blur16", blur, "tex", 3},
      {"blur16", blur, "dv", Vec2(0.03f, 0.02f)},
      {"lcd", lcd, "tex", 3},
      {"lcd", lcd, "resolution", Vec2(40.0f, 25.0f)},
      {"lcd", lcd, "halfpixel1", Vec2(3.0f, 3.0f)},
      {"lcd", lcd, "halfpixel2", Vec2(-3.0f, 0.0f)},
      {"lcd", lcd, "halfpixel3", Vec2(0.0f, -3.0f)},
      {"vhs1", vhs, "tex", 3},
      {"vhs1", vhs, "deform", 2},
  };
  // The threshold is 1% of the view's pixels.
  const std::size_t enough = static_cast<std::size_t>(viewWidth) * viewHeight / 100;
  for (const Case& c : cases) {
    Settings changed = c.base;
    // Only the named uniform is replaced, so before and after differ in exactly one value.
    for (auto& [name, value] : changed)
      if (name == c.uniform) value = c.changed;
    const Pixels before = draw(c.program, c.base);
    const Pixels after = draw(c.program, changed);
    EXPECT_GT(differingPixels(before, after, 4), enough) << c.program << "." << c.uniform;
  }
}

}  // namespace
}  // namespace quill::show
