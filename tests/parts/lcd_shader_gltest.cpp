// The "lcd" program: cells of 10 x 6.25 texels with soft red, green and blue
// stripes, fading to the plain cell colour when a cell is small on screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <set>

#include "../common/assets_gl_context.hpp"
#include "assets_picture.hpp"

namespace quill::show {
namespace {

using namespace quill::test;

constexpr double cellWidth = 10.0, cellHeight = 6.25;  // texels

class LcdShaderGlTest : public ShowGlTest {
 protected:
  // `texelsPerPixel` is what the pass hands over in the offsets: how many
  // texels one screen pixel spans.
  static Pixels panel(Vec2 resolution, float texelsPerPixel) {
    const float half = 0.5f * texelsPerPixel;
    return drawThrough("lcd", [&] {
      fw::ext::glUniform1iARB(fw::uniformLocation("lcd", "tex"), 0);
      fw::ext::glUniform2fARB(fw::uniformLocation("lcd", "resolution"), resolution.x, resolution.y);
      fw::ext::glUniform2fARB(fw::uniformLocation("lcd", "halfpixel1"), half, half);
      fw::ext::glUniform2fARB(fw::uniformLocation("lcd", "halfpixel2"), -half, 0.0f);
      fw::ext::glUniform2fARB(fw::uniformLocation("lcd", "halfpixel3"), 0.0f, -half);
    });
  }
  static Pixels flat(std::uint8_t grey) {
    Pixels p(static_cast<std::size_t>(viewWidth) * viewHeight * 4, grey);
    for (std::size_t i = 3; i < p.size(); i += 4) p[i] = 255;
    return p;
  }
  static int channel(const Pixels& p, int x, int y, int k) {
    return p[(static_cast<std::size_t>(y) * viewWidth + static_cast<std::size_t>(x)) * 4 + static_cast<std::size_t>(k)];
  }
};

// Four pixels to a texel: cells of 40 x 25 pixels, large on screen.
const Vec2 quarterResolution(viewWidth / 4.0f, viewHeight / 4.0f);

TEST_F(LcdShaderGlTest, LargeCellsShowRedGreenAndBlueStripesWithSoftEdges) {
  bindOn(GL_TEXTURE0, GL_TEXTURE_2D, uploadPicture(flat(160), GL_NEAREST));
  const Pixels out = panel(quarterResolution, 0.25f);
  // Mean of each channel over each third of the cells' width.
  std::array<std::array<double, 3>, 3> sum{};
  const int cellPixels = static_cast<int>(cellWidth * 4);
  for (int y = 0; y < viewHeight; ++y)
    for (int x = 0; x < viewWidth; ++x)
      for (int k = 0; k < 3; ++k) sum[static_cast<std::size_t>((x % cellPixels) * 3 / cellPixels)][static_cast<std::size_t>(k)] += channel(out, x, y, k);
  for (std::size_t third = 0; third < 3; ++third)
    for (std::size_t k = 0; k < 3; ++k) {
      if (k != third) {
        EXPECT_GT(sum[third][third], 1.5 * sum[third][k]) << "third " << third << " channel " << k;
      }
    }
  // Across a stripe's edge the light changes over pixels, not in one step.
  const int y = static_cast<int>(cellHeight * 4 / 2);
  int range = 0, largestStep = 0;
  for (int x = 0; x + 1 < cellPixels; ++x) {
    range = std::max(range, channel(out, x, y, 0));
    largestStep = std::max(largestStep, std::abs(channel(out, x + 1, y, 0) - channel(out, x, y, 0)));
  }
  EXPECT_LT(largestStep, range * 6 / 10);
}

TEST_F(LcdShaderGlTest, SmallCellsShowTheirPlainColour) {
  const Pixels source = testPicture(5);
  bindOn(GL_TEXTURE0, GL_TEXTURE_2D, uploadPicture(source, GL_NEAREST));
  // A texel to a pixel and 2.5 texels to a pixel in the offsets: the cells
  // would be 4 pixels wide on screen, too small for stripes.
  const Pixels out = panel(Vec2(viewWidth, viewHeight), 2.5f);
  std::map<std::pair<int, int>, std::array<int, 3>> cellColour;
  const auto onEdge = [](double centre, double size) { return std::fabs(centre / size - std::round(centre / size)) < 1e-3; };
  for (int y = 0; y < viewHeight; ++y)
    for (int x = 0; x < viewWidth; ++x) {
      // A pixel centre right on a cell edge may fall either way.
      if (onEdge(x + 0.5, cellWidth) || onEdge(y + 0.5, cellHeight)) continue;
      const std::pair<int, int> cell{static_cast<int>((x + 0.5) / cellWidth), static_cast<int>((y + 0.5) / cellHeight)};
      const std::array<int, 3> c{channel(out, x, y, 0), channel(out, x, y, 1), channel(out, x, y, 2)};
      const auto [at, fresh] = cellColour.emplace(cell, c);
      if (!fresh) {
        ASSERT_EQ(at->second, c) << "cell " << cell.first << "," << cell.second << " is not flat";
      }
    }
  // Each cell's colour is one of its own texels.
  for (const auto& [cell, c] : cellColour) {
    bool found = false;
    for (int y = static_cast<int>(cell.second * cellHeight); y < std::min(viewHeight, static_cast<int>((cell.second + 1) * cellHeight) + 1); ++y)
      for (int x = cell.first * 10; x < std::min(viewWidth, cell.first * 10 + 10); ++x)
        found = found || (channel(source, x, y, 0) == c[0] && channel(source, x, y, 1) == c[1] && channel(source, x, y, 2) == c[2]);
    ASSERT_TRUE(found) << "cell " << cell.first << "," << cell.second;
  }
}

TEST_F(LcdShaderGlTest, StripesKeepMostOfTheLightWithoutBlowingOut) {
  struct Case {
    std::uint8_t grey;
    double minimumShare;  // of the source's mean
  };
  for (const Case c : {Case{128, 0.6}, Case{255, 0.55}}) {
    bindOn(GL_TEXTURE0, GL_TEXTURE_2D, uploadPicture(flat(c.grey), GL_NEAREST));
    const Pixels out = panel(quarterResolution, 0.25f);
    const std::array<double, 3> mean = meanColour(out);
    EXPECT_GT((mean[0] + mean[1] + mean[2]) / 3.0, c.minimumShare * c.grey) << int(c.grey);
    std::size_t white = 0;
    for (int y = 0; y < viewHeight; ++y)
      for (int x = 0; x < viewWidth; ++x)
        white += std::min({channel(out, x, y, 0), channel(out, x, y, 1), channel(out, x, y, 2)}) >= 250;
    EXPECT_EQ(white, 0u) << int(c.grey);
  }
}

}  // namespace
}  // namespace quill::show
