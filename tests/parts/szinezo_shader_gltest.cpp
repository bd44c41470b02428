// The "szinezo" program: a hue turn that keeps luminance and a saturation
// boost that eases towards the gamut edge.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "../common/assets_gl_context.hpp"
#include "assets_picture.hpp"
#include "chain_picture.hpp"

namespace quill::show {
namespace {

using namespace quill::test;

// Reads the red, green and blue bytes of the pixel that starts at byte offset i, so i must be a
// multiple of 4 in the RGBA buffer.
double luma(const Pixels& p, std::size_t i) { return lumaOf(p[i], p[i + 1], p[i + 2]); }

// Pixels with two or more channels pinned at 0 or 255: the flat primaries and
// secondaries that clipping channels makes.
std::size_t pinnedPixels(const Pixels& p) {
  // Alpha is not looked at, because only k = 0..2 is tested. For example, (255, 0, 37) has two
  // pinned channels and is counted, while (255, 128, 37) has one and is not.
  std::size_t n = 0;
  for (std::size_t i = 0; i < p.size(); i += 4) {
    int pinned = 0;
    for (std::size_t k = 0; k < 3; ++k) pinned += p[i + k] == 0 || p[i + k] == 255;
    n += pinned >= 2;
  }
  return n;
}

// HSV hue in degrees, with 0 returned for a grey that has no spread. For example, (200, 60, 60)
// has red as the maximum, d = 140 and (60 - 60) / 140 = 0, giving 0°. The + 6 inside fmod lifts a
// negative sector into [0, 6): (200, 60, 100) gives -0.286 + 6 = 5.71, which is about 343°.
double hueDegrees(std::array<double, 3> c) {
  const double mx = std::max({c[0], c[1], c[2]}), mn = std::min({c[0], c[1], c[2]}), d = mx - mn;
  if (d <= 0) return 0;
  double h = mx == c[0] ? std::fmod((c[1] - c[2]) / d + 6.0, 6.0) : mx == c[1] ? (c[2] - c[0]) / d + 2 : (c[0] - c[1]) / d + 4;
  return h * 60.0;
}

// HSV saturation, which is 0 for black so that nothing divides by zero. For example, (150, 110,
// 90) gives (150 - 90) / 150 = 0.4.
double saturation(std::array<double, 3> c) {
  const double mx = std::max({c[0], c[1], c[2]}), mn = std::min({c[0], c[1], c[2]});
  return mx > 0 ? (mx - mn) / mx : 0;
}

class SzinezoShaderGlTest : public ShowGlTest {
 protected:
  // The program samples texture unit 0, so the caller must first bind the source picture on
  // GL_TEXTURE0. The hue is a fraction of a turn: 1/3 is expected to move the hue by 120°.
  static Pixels grade(float hue, float boost) {
    return drawThrough("szinezo", [&] {
      fw::ext::glUniform1iARB(fw::uniformLocation("szinezo", "tex"), 0);
      fw::ext::glUniform1fARB(fw::uniformLocation("szinezo", "hue_offset"), hue);
      fw::ext::glUniform1fARB(fw::uniformLocation("szinezo", "boost_saturation"), boost);
    });
  }
  static Pixels flat(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    // The size is cast before multiplying so that the product is formed in size_t. Every byte
    // starts at 255, which leaves alpha opaque.
    Pixels p(static_cast<std::size_t>(viewWidth) * viewHeight * 4, 255);
    for (std::size_t i = 0; i < p.size(); i += 4) {
      p[i] = r;
      p[i + 1] = g;
      p[i + 2] = b;
    }
    return p;
  }
};

TEST_F(SzinezoShaderGlTest, EveryPixelKeepsItsLuminanceAndNoChannelIsClipped) {
  const Pixels source = testPicture(3);
  bindOn(GL_TEXTURE0, GL_TEXTURE_2D, uploadPicture(source, GL_NEAREST));
  struct Case {
    float hue, boost;
  };
  // The cases cover a pure hue turn, a pure boost, a desaturating boost below 1 with a negative
  // turn, and both at once.
  for (const Case c : {Case{1.0f / 3.0f, 2.7f}, Case{0.5f, 1.0f}, Case{-0.2f, 0.3f}, Case{0.1f, 1.6f}, Case{0.0f, 2.7f}}) {
    const Pixels out = grade(c.hue, c.boost);
    double worst = 0;
    // The largest change in luminance over all pixels, compared pixel by pixel with the source,
    // which needs the output and the source to have the same size.
    for (std::size_t i = 0; i < out.size(); i += 4) worst = std::max(worst, std::fabs(luma(out, i) - luma(source, i)));
    EXPECT_LE(worst, 2.0) << c.hue << " " << c.boost;
    // out.size() / 4 is the pixel count, and / 200 allows 0.5% of the pixels to become newly
    // pinned. For example, 10000 pixels allow 50 more.
    EXPECT_LE(pinnedPixels(out), pinnedPixels(source) + out.size() / 4 / 200) << c.hue << " " << c.boost;
  }
}

TEST_F(SzinezoShaderGlTest, AThirdOfATurnCarriesRedOntoGreenAndGreenOntoBlue) {
  struct Case {
    std::array<std::uint8_t, 3> colour;
    float hue;
    double expectedDegrees;
  };
  for (const Case c : {Case{{200, 60, 60}, 1.0f / 3.0f, 120.0}, Case{{60, 170, 60}, 1.0f / 3.0f, 240.0},
                       Case{{200, 60, 60}, -1.0f / 3.0f, 240.0}, Case{{200, 60, 60}, 1.0f / 6.0f, 60.0}}) {
    bindOn(GL_TEXTURE0, GL_TEXTURE_2D, uploadPicture(flat(c.colour[0], c.colour[1], c.colour[2]), GL_NEAREST));
    // A boost of 1 keeps the saturation, so only the turn is measured, on the colour averaged over
    // the whole frame.
    const std::array<double, 3> out = meanColour(grade(c.hue, 1.0f));
    const double turned = hueDegrees(out);
    // The distance is taken around the circle: a result of 359° against an expected 1° counts as
    // 2°, not 358°.
    EXPECT_LT(std::min(std::fabs(turned - c.expectedDegrees), 360 - std::fabs(turned - c.expectedDegrees)), 4.0)
        << int(c.colour[0]) << "," << int(c.colour[1]) << "," << int(c.colour[2]) << " by " << c.hue << ": " << turned;
  }
}

TEST_F(SzinezoShaderGlTest, ABoostSaturatesTowardsTheEdgeAndKeepsTheHue) {
  bindOn(GL_TEXTURE0, GL_TEXTURE_2D, uploadPicture(flat(150, 110, 90), GL_NEAREST));
  // The unboosted baseline for both the saturation steps and the hue comparison.
  const std::array<double, 3> plain = meanColour(grade(0.0f, 1.0f));
  double previous = saturation(plain);
  for (const float boost : {1.5f, 2.0f, 2.7f, 6.0f}) {
    const std::array<double, 3> out = meanColour(grade(0.0f, boost));
    // Each larger boost must beat the previous saturation by more than 0.02, so the saturation has
    // to rise strictly all the way to a boost of 6.
    EXPECT_GT(saturation(out), previous + 0.02) << boost;
    EXPECT_NEAR(hueDegrees(out), hueDegrees(plain), 3.0) << boost;
    // Short of the edge: no channel reaches 0.
    EXPECT_GT(std::min({out[0], out[1], out[2]}), 0.5) << boost;
    previous = saturation(out);
  }
}

// Drawn as the chain draws it, about 156 texel rows over 250 pixel rows from
// t = 0.8125 down to 0.1875, the neutral grade passes on what a read through the
// texture's filter gives: rows between texels where the texture is linear.
TEST_F(SzinezoShaderGlTest, AsTheChainDrawsItThePictureIsReadThroughItsFilter) {
  const Pixels picture = testPicture(5);
  for (const Filter filter : {Filter::Linear, Filter::Nearest}) {
    const ChainTexture texture(picture, filter);
    const Pixels out = drawAsTheChain("szinezo", [] {
      fw::ext::glUniform1iARB(fw::uniformLocation("szinezo", "tex"), 0);
      fw::ext::glUniform1fARB(fw::uniformLocation("szinezo", "hue_offset"), 0.0f);
      fw::ext::glUniform1fARB(fw::uniformLocation("szinezo", "boost_saturation"), 1.0f);
    });
    // With nearest filtering, a coordinate that lies exactly on a texel border may round to either
    // neighbour, so those pixels give no reference and are skipped.
    const auto reference = [&](int x, int y) -> std::optional<Rgba> {
      const TexCoord c = chainTexCoord(x, y);
      if (filter == Filter::Nearest && onATexelBorder(c)) return std::nullopt;
      return filteredRead(picture, filter, c);
    };
    EXPECT_LE(largestDifferenceFrom(out, reference), 1) << filterName(filter);
  }
}

}  // namespace
}  // namespace quill::show
