// The "blur16" program: a blur whose number of reads follows its length.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "../common/assets_gl_context.hpp"
#include "assets_picture.hpp"
#include "chain_picture.hpp"

namespace quill::show {
namespace {

using namespace quill::test;

class BlurShaderGlTest : public ShowGlTest {
 protected:
  static Pixels blur(const std::string& program, Vec2 dv) {
    return drawThrough(program, [&] {
      fw::ext::glUniform1iARB(fw::uniformLocation(program, "tex"), 0);
      fw::ext::glUniform2fARB(fw::uniformLocation(program, "dv"), dv.x, dv.y);
    });
  }
};

// What the blur means: each pixel is the mean of the picture read through its
// texture's filter along the span from -dv to +dv, where the picture reaches
// beyond its edges with its edge texels. Integrated exactly, piece by piece
// between the places where the span crosses a texel's edge or middle line and
// the filter's formula changes: on each piece it is one texel or one bilinear
// cell, which two-point Gauss-Legendre integrates without error.
Rgba spanMean(const Pixels& picture, Filter filter, TexCoord at, Vec2 dv) {
  std::vector<double> cuts{-1.0, 1.0};
  const auto addCrossings = [&cuts](double from, double along, int texels) {
    if (along == 0) return;
    const double a = 2 * texels * (from - along), b = 2 * texels * (from + along);
    for (double k = std::ceil(std::min(a, b)); k <= std::max(a, b); ++k)
      if (const double f = (k / (2 * texels) - from) / along; f > -1 && f < 1) cuts.push_back(f);
  };
  addCrossings(at.s, dv.x, viewWidth);
  addCrossings(at.t, dv.y, viewHeight);
  std::sort(cuts.begin(), cuts.end());
  const double node = 0.5 / std::sqrt(3.0);
  Rgba mean{};
  for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
    const double length = cuts[i + 1] - cuts[i], middle = cuts[i] + length / 2;
    for (const double f : {middle - node * length, middle + node * length}) {
      const Rgba read = filteredRead(picture, filter, {at.s + f * dv.x, at.t + f * dv.y});
      for (std::size_t k = 0; k < 4; ++k) mean[k] += read[k] * length / 4;
    }
  }
  return mean;
}

// The mean difference, in levels of 255, between the drawn pixels' colours
// and the span means.
double meanDifferenceFromSpanMeans(const Pixels& drawn, const Pixels& picture, Filter filter, Vec2 dv) {
  double sum = 0;
  for (int y = 0; y < viewHeight; ++y)
    for (int x = 0; x < viewWidth; ++x) {
      const Rgba want = spanMean(picture, filter, chainTexCoord(x, y), dv);
      for (std::size_t k = 0; k < 3; ++k) sum += std::fabs(texel(drawn, x, y, k) - want[k]);
    }
  return sum / (3.0 * viewWidth * viewHeight);
}

// Drawn as the chain draws it (about 156 texel rows over 250 pixel rows, linear
// as start-up makes the texture, nearest as the lcd pass leaves it), from the
// still copy to the show's longest blur and beyond the picture's edges. Reads
// at most a texel apart only come near the exact mean on this picture, whose
// texels differ wildly from their neighbours; each case allows what they leave.
// A blur reading half as often or once too few, off its pieces' middles, over
// half its span or blending in the border colour leaves more in some case.
TEST_F(BlurShaderGlTest, IsTheMeanOfThePictureAlongTheSpanAsTheChainDrawsIt) {
  struct Case {
    const char* name;
    float texelsX, texelsY;  // dv in texels
    double linear, nearest;  // the largest mean difference from the span means
  };
  const Case cases[] = {
      {"still", 0.0f, 0.0f, 0.5, 0.5},
      {"short across", 0.3f, 0.0f, 7.0, 0.5},
      {"one across", 1.3f, 0.0f, 2.0, 3.5},
      {"four down", 0.0f, -4.2f, 1.0, 4.5},
      {"full length across", 0.009f * 1280.0f, 0.0f, 0.75, 2.5},
      {"up", 0.0f, 7.3f, 0.75, 2.5},
      {"diagonally", 3.3f, 2.1f, 1.5, 6.0},
      {"against the diagonal", -5.2f, 5.7f, 1.5, 6.5},
      {"beyond the sides", 40.3f, 0.0f, 0.5, 0.5},
      {"beyond the top and bottom", 0.0f, 62.7f, 0.5, 0.5},
  };
  const Pixels picture = testPicture(7);
  for (const Filter filter : {Filter::Linear, Filter::Nearest}) {
    const ChainTexture texture(picture, filter);
    for (const Case& c : cases) {
      const Vec2 dv(c.texelsX / viewWidth, c.texelsY / viewHeight);
      const Pixels out = drawAsTheChain("blur16", [&] {
        fw::ext::glUniform1iARB(fw::uniformLocation("blur16", "tex"), 0);
        fw::ext::glUniform2fARB(fw::uniformLocation("blur16", "dv"), dv.x, dv.y);
      });
      EXPECT_LE(meanDifferenceFromSpanMeans(out, picture, filter, dv), filter == Filter::Linear ? c.linear : c.nearest)
          << c.name << " " << filterName(filter);
    }
  }
}

// One white texel on black, blurred with linear filtering.
class BlurredDotGlTest : public BlurShaderGlTest {
 protected:
  static constexpr int dotX = viewWidth / 2, dotY = viewHeight / 2;

  void SetUp() override {
    BlurShaderGlTest::SetUp();
    Pixels dot(static_cast<std::size_t>(viewWidth) * viewHeight * 4, 0);
    const std::size_t at = (static_cast<std::size_t>(dotY) * viewWidth + dotX) * 4;
    dot[at] = dot[at + 1] = dot[at + 2] = dot[at + 3] = 255;
    bindOn(GL_TEXTURE0, GL_TEXTURE_2D, uploadPicture(dot, GL_LINEAR));
  }

  static int red(const Pixels& p, int x, int y) {
    return p[(static_cast<std::size_t>(y) * viewWidth + static_cast<std::size_t>(x)) * 4];
  }

  // The lit run through the dot along (stepX, stepY): how far it reaches on
  // either side, and whether it has a dark hole between its ends.
  struct Run {
    int reach = 0;
    bool holes = false;
  };
  static Run runThrough(const Pixels& p, int stepX, int stepY) {
    Run run;
    int lastLit = 0;
    for (int k = 1; k < 40; ++k) {
      const int x = dotX + k * stepX, y = dotY + k * stepY;
      if (x < 0 || y < 0 || x >= viewWidth || y >= viewHeight) break;
      if (red(p, x, y) > 0 || red(p, 2 * dotX - x, 2 * dotY - y) > 0) {
        run.holes = run.holes || lastLit != k - 1;
        lastLit = k;
      }
    }
    run.reach = lastLit;
    return run;
  }
};

TEST_F(BlurredDotGlTest, ALongerBlurSmearsFurtherAlongItsDirectionAndOnlyThere) {
  struct Direction {
    const char* name;
    int stepX, stepY;
  };
  for (const Direction d : {Direction{"across", 1, 0}, Direction{"down", 0, 1}}) {
    int previousReach = 0;
    for (const float texels : {2.0f, 5.0f, 11.5f, 20.0f}) {
      const Vec2 dv(texels * d.stepX / viewWidth, texels * d.stepY / viewHeight);
      const Pixels out = blur("blur16", dv);
      const Run along = runThrough(out, d.stepX, d.stepY);
      EXPECT_GT(along.reach, previousReach) << d.name << " " << texels;
      EXPECT_NEAR(along.reach, texels, 1.5) << d.name << " " << texels;
      // Taps close enough together that the smear has no gaps.
      EXPECT_FALSE(along.holes) << d.name << " " << texels;
      EXPECT_EQ(runThrough(out, d.stepY, d.stepX).reach, 0) << d.name << " " << texels;
      previousReach = along.reach;
    }
  }
}

TEST_F(BlurredDotGlTest, TheSmearKeepsTheDotsLight) {
  for (const float texels : {0.0f, 3.0f, 11.5f}) {
    const Pixels out = blur("blur16", Vec2(texels / viewWidth, 0.0f));
    int sum = 0;
    for (int x = 0; x < viewWidth; ++x) sum += red(out, x, dotY);
    EXPECT_NEAR(sum, 255, 12) << texels;
  }
}

}  // namespace
}  // namespace quill::show
