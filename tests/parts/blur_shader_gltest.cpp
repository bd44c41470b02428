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

// The blur as sixteen taps spread evenly from -dv to +dv, whatever its length,
// behind the vertex stage of the show's "copy" program.
constexpr const char* sixteenTapsFragment = R"(#version 120
uniform sampler2D tex;
uniform vec2 dv;
varying vec2 uv;
void main() {
  vec4 sum = vec4(0.0);
  for (int i = 0; i < 16; ++i) sum += texture2D(tex, uv + dv * ((float(i) - 7.5) / 7.5));
  gl_FragColor = sum / 16.0;
}
)";

class BlurShaderGlTest : public ShowGlTest {
 protected:
  void SetUp() override {
    ShowGlTest::SetUp();
    static const bool linked = [] {
      fw::compileShaderPair({}, {{"sixteen_taps", sixteenTapsFragment}});
      fw::linkShaderPrograms({{"sixteen_taps", {{"copy"}, {"sixteen_taps"}}}});
      return fw::programLinked("sixteen_taps");
    }();
    ASSERT_TRUE(linked);
  }

  static Pixels blur(const std::string& program, Vec2 dv) {
    return drawThrough(program, [&] {
      fw::ext::glUniform1iARB(fw::uniformLocation(program, "tex"), 0);
      fw::ext::glUniform2fARB(fw::uniformLocation(program, "dv"), dv.x, dv.y);
    });
  }

  static int largestDifference(const Pixels& a, const Pixels& b) {
    int worst = 0;
    for (std::size_t i = 0; i < a.size(); ++i) worst = std::max(worst, std::abs(int(a[i]) - int(b[i])));
    return worst;
  }
};

// Full length here is the show's longest blur across its 1280-texel picture:
// 11.52 texels from the centre to either end.
TEST_F(BlurShaderGlTest, AtFullLengthMatchesSixteenEvenlySpacedTaps) {
  bindOn(GL_TEXTURE0, GL_TEXTURE_2D, uploadPicture(testPicture(7), GL_LINEAR));
  const float texels = 0.009f * 1280.0f;
  const float diagonal = texels / std::sqrt(2.0f);
  for (const Vec2 dv : {Vec2(texels / viewWidth, 0.0f), Vec2(0.0f, -texels / viewHeight),
                        Vec2(diagonal / viewWidth, diagonal / viewHeight)}) {
    EXPECT_LE(largestDifference(blur("blur16", dv), blur("sixteen_taps", dv)), 2) << dv.x << "," << dv.y;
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
