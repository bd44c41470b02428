// The "blur16" program: a blur whose number of taps follows its length.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "../common/assets_gl_context.hpp"
#include "assets_picture.hpp"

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

// What the blur means: each pixel becomes the equally weighted mean of the
// texels from -dv to +dv through it, each read once, with the picture's edge
// texels standing in for what lies beyond its border. Here the mean of the
// 2 * reach + 1 texels stepping (dx, dy) apart.
Pixels meanAlong(const Pixels& src, int dx, int dy, int reach) {
  Pixels out(src.size());
  for (int y = 0; y < viewHeight; ++y)
    for (int x = 0; x < viewWidth; ++x)
      for (int k = 0; k < 4; ++k) {
        int sum = 0;
        for (int i = -reach; i <= reach; ++i) {
          const int u = std::clamp(x + i * dx, 0, viewWidth - 1), v = std::clamp(y + i * dy, 0, viewHeight - 1);
          sum += src[(static_cast<std::size_t>(v) * viewWidth + static_cast<std::size_t>(u)) * 4 + k];
        }
        out[(static_cast<std::size_t>(y) * viewWidth + static_cast<std::size_t>(x)) * 4 + k] =
            static_cast<std::uint8_t>(std::lround(static_cast<double>(sum) / (2 * reach + 1)));
      }
  return out;
}

int largestDifference(const Pixels& a, const Pixels& b) {
  int worst = 0;
  for (std::size_t i = 0; i < a.size(); ++i) worst = std::max(worst, std::abs(int(a[i]) - int(b[i])));
  return worst;
}

// Full length is the show's longest blur across its 1280-texel picture: 11.52
// texels either way, so 25 texels from x - 12 to x + 12.
TEST_F(BlurShaderGlTest, IsTheMeanOfTheTexelsAlongTheSpanWhateverTheFilter) {
  struct Case {
    const char* name;
    float texelsX, texelsY;  // dv in texels
    int dx, dy, reach;
    int tolerance;
  };
  const Case cases[] = {
      {"still", 0.0f, 0.0f, 1, 0, 0, 0},
      {"one across", 1.0f, 0.0f, 1, 0, 1, 1},
      {"four down", 0.0f, -4.0f, 0, 1, 4, 1},
      {"full length across", 0.009f * 1280.0f, 0.0f, 1, 0, 12, 1},
      {"full length up", 0.0f, 0.009f * 1280.0f, 0, 1, 12, 1},
      {"three diagonally", 3.0f, 3.0f, 1, 1, 3, 1},
      {"five against the diagonal", -5.0f, 5.0f, 1, -1, 5, 1},
  };
  const Pixels picture = testPicture(7);
  for (const GLint filter : {GL_LINEAR, GL_NEAREST}) {
    bindOn(GL_TEXTURE0, GL_TEXTURE_2D, uploadPicture(picture, filter));
    for (const Case& c : cases) {
      const Pixels out = blur("blur16", Vec2(c.texelsX / viewWidth, c.texelsY / viewHeight));
      EXPECT_LE(largestDifference(out, meanAlong(picture, c.dx, c.dy, c.reach)), c.tolerance)
          << c.name << (filter == GL_LINEAR ? " linear" : " nearest");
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
