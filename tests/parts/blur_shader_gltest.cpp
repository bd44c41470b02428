// The "blur16" program: a blur whose number of reads follows its length.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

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

// What the blur means: each pixel is the equally weighted mean of the picture
// read through its texture's filter along the span from -dv to +dv, cut into
// equal pieces at most one texel long on either axis and read at their
// middles; reads beyond the picture take its edge texels. `uncertain` when a
// nearest read lies on a texel border, where rounding picks the texel.
struct Blurred {
  Rgba colour{};
  bool uncertain = false;
};

Blurred blurredAt(const Pixels& picture, Filter filter, TexCoord at, Vec2 dv) {
  const double s = dv.x, t = dv.y;
  const int reads = std::max(1, static_cast<int>(std::ceil(std::max(std::fabs(2 * s * viewWidth),
                                                                    std::fabs(2 * t * viewHeight)))));
  Blurred out;
  for (int j = 0; j < reads; ++j) {
    const double f = (j + 0.5) / reads * 2 - 1;
    const TexCoord c{std::clamp(at.s + f * s, 0.5 / viewWidth, 1 - 0.5 / viewWidth),
                     std::clamp(at.t + f * t, 0.5 / viewHeight, 1 - 0.5 / viewHeight)};
    out.uncertain = out.uncertain || (filter == Filter::Nearest && onATexelBorder(c));
    const Rgba read = filteredRead(picture, filter, c);
    for (std::size_t k = 0; k < 4; ++k) out.colour[k] += read[k] / reads;
  }
  return out;
}

// Drawn as the chain draws it (about 156 texel rows over 250 pixel rows, linear
// as start-up makes the texture, nearest as the lcd pass leaves it), from the
// still copy to the show's longest blur and beyond the picture's edges.
TEST_F(BlurShaderGlTest, IsTheMeanOfFilteredReadsAlongTheSpanAsTheChainDrawsIt) {
  struct Case {
    const char* name;
    float texelsX, texelsY;  // dv in texels
  };
  const Case cases[] = {
      {"still", 0.0f, 0.0f},
      {"short across", 0.3f, 0.0f},
      {"one across", 1.3f, 0.0f},
      {"four down", 0.0f, -4.2f},
      {"full length across", 0.009f * 1280.0f, 0.0f},
      {"up", 0.0f, 7.3f},
      {"diagonally", 3.3f, 2.1f},
      {"against the diagonal", -5.2f, 5.7f},
      {"beyond the sides", 40.3f, 0.0f},
      {"beyond the top and bottom", 0.0f, 62.7f},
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
      const auto reference = [&](int x, int y) -> std::optional<Rgba> {
        const Blurred b = blurredAt(picture, filter, chainTexCoord(x, y), dv);
        if (b.uncertain) return std::nullopt;
        return b.colour;
      };
      EXPECT_LE(largestDifferenceFrom(out, reference), 1) << c.name << " " << filterName(filter);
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
