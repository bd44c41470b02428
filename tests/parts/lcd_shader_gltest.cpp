// The "lcd" program: cells of 10 x 6.25 texels, never more than 12 pixels
// across on screen, with soft red, green and blue stripes, fading to the plain
// cell colour when a cell is small on screen; and the pass on the beats that
// run it, where the panel must leave the picture readable.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <numbers>
#include <set>

#include "../common/assets_gl_context.hpp"
#include "../common/statistics.hpp"
#include "assets_picture.hpp"
#include "audio/timebase.hpp"
#include "show/draw_state.hpp"
#include "show/parts/pass_values.hpp"
#include "show/parts/passes.hpp"

namespace quill::show {
namespace {

using namespace quill::test;

constexpr double cellWidth = 10.0, cellHeight = 6.25;  // texels
constexpr double largestCell = 12.0;                   // pixels

// Where x lies within its cell of `size`, the cells counted from `origin`.
double withinCell(double x, double origin, double size) {
  const double f = std::fmod(x - origin, size);
  return f < 0 ? f + size : f;
}

// The period (in samples, searched from 3 to 60 in quarter steps) at which
// the profile repeats most strongly.
double strongestPeriod(const std::vector<double>& profile) {
  double mean = 0;
  for (double v : profile) mean += v;
  mean /= static_cast<double>(profile.size());
  double best = 0, bestPower = -1;
  for (double period = 3.0; period <= 60.0; period += 0.25) {
    double re = 0, im = 0;
    for (std::size_t i = 0; i < profile.size(); ++i) {
      const double phase = 2.0 * std::numbers::pi * (static_cast<double>(i) + 0.5) / period;
      re += (profile[i] - mean) * std::cos(phase);
      im += (profile[i] - mean) * std::sin(phase);
    }
    if (re * re + im * im > bestPower) bestPower = re * re + im * im, best = period;
  }
  return best;
}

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

// Four pixels to a texel: cells of 10 x 6.25 texels would be 40 x 25 pixels,
// so they shrink to 3 x 3 texels, 12 pixels square.
const Vec2 quarterResolution(viewWidth / 4.0f, viewHeight / 4.0f);

TEST_F(LcdShaderGlTest, LargeCellsShowRedGreenAndBlueStripesWithSoftEdges) {
  bindOn(GL_TEXTURE0, GL_TEXTURE_2D, uploadPicture(flat(160), GL_NEAREST));
  const Pixels out = panel(quarterResolution, 0.25f);
  // The cells are counted from the middle of the view.
  const auto place = [](int x) { return withinCell(x + 0.5, viewWidth / 2.0, largestCell); };
  // Mean of each channel over each third of the cells' width.
  std::array<std::array<double, 3>, 3> sum{};
  for (int y = 0; y < viewHeight; ++y)
    for (int x = 0; x < viewWidth; ++x)
      for (int k = 0; k < 3; ++k) sum[static_cast<std::size_t>(place(x) * 3 / largestCell)][static_cast<std::size_t>(k)] += channel(out, x, y, k);
  for (std::size_t third = 0; third < 3; ++third)
    for (std::size_t k = 0; k < 3; ++k) {
      if (k != third) {
        EXPECT_GT(sum[third][third], 1.5 * sum[third][k]) << "third " << third << " channel " << k;
      }
    }
  // Across a stripe's edge the light changes over pixels, not in one step.
  const int y = viewHeight / 2 + static_cast<int>(largestCell / 2);
  int range = 0, largestStep = 0;
  for (int x = 0; x + 1 < viewWidth; ++x) {
    range = std::max(range, channel(out, x, y, 0));
    largestStep = std::max(largestStep, std::abs(channel(out, x + 1, y, 0) - channel(out, x, y, 0)));
  }
  EXPECT_LT(largestStep, range * 6 / 10);
}

// Zoomed in, the cells keep a fine pitch on screen; at a texel to a pixel
// they are their 10 x 6.25 texels. Red repeats once a cell across, the seams
// once a cell down.
TEST_F(LcdShaderGlTest, CellsKeepAFinePitchOnScreenWhenZoomedIn) {
  struct Case {
    float texelsPerPixel;
    double across, down;  // pixels
  };
  bindOn(GL_TEXTURE0, GL_TEXTURE_2D, uploadPicture(flat(160), GL_NEAREST));
  for (const Case c : {Case{0.25f, largestCell, largestCell}, Case{0.5f, largestCell, largestCell},
                       Case{1.0f, cellWidth, cellHeight}}) {
    const Pixels out = panel(Vec2(viewWidth * c.texelsPerPixel, viewHeight * c.texelsPerPixel), c.texelsPerPixel);
    std::vector<double> red(viewWidth), light(viewHeight);
    for (int y = 0; y < viewHeight; ++y)
      for (int x = 0; x < viewWidth; ++x) {
        red[static_cast<std::size_t>(x)] += channel(out, x, y, 0);
        light[static_cast<std::size_t>(y)] += lumaOf(channel(out, x, y, 0), channel(out, x, y, 1), channel(out, x, y, 2));
      }
    EXPECT_NEAR(strongestPeriod(red), c.across, 0.3) << c.texelsPerPixel;
    EXPECT_NEAR(strongestPeriod(light), c.down, 0.3) << c.texelsPerPixel;
  }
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

// The pass itself on the beats that run it, over a picture whose light and
// colour change slowly (a period of about a view), set up as the chain sets
// up a pass step. The reference is the same window of the picture drawn
// plainly.
class LcdBeatsGlTest : public ShowGlTest {
 protected:
  void SetUp() override {
    ShowGlTest::SetUp();
    const Pixels picture = makePixels(viewWidth, viewHeight, 4, [](int x, int y, int k) {
      const double t = 2.0 * std::numbers::pi;
      const double wave[] = {std::sin(t * x / 330.0), std::sin(t * y / 230.0 + 1.0), std::sin(t * (x + y) / 290.0 + 2.0),
                             1.0};
      return static_cast<std::uint8_t>(k == 3 ? 255 : 125 + 90 * wave[k]);
    });
    // Nearest, as the pass leaves it, so that the plain drawing reads alike.
    source_ = uploadPicture(picture, GL_NEAREST);
    fw::ext::glActiveTextureARB(GL_TEXTURE0);
    overlay2D();
    glEnable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
  }
  void TearDown() override {
    fw::useNoProgram();
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glDisable(GL_TEXTURE_2D);
    glDeleteTextures(1, &source_);
  }

  Pixels throughThePass(float sceneMs) {
    glClear(GL_COLOR_BUFFER_BIT);
    lcdPass(sceneMs);
    fw::useNoProgram();
    return readView();
  }
  Pixels plainly(float sceneMs) {
    const LcdValues v = lcdValues(sceneMs, viewWidth, viewHeight);
    glClear(GL_COLOR_BUFFER_BIT);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    glBegin(GL_QUADS);
    for (std::size_t i = 0; i < lcdCorners.size(); ++i) {
      glTexCoord2f(v.texCoords[i].x, v.texCoords[i].y);
      glVertex2f(lcdCorners[i].x, lcdCorners[i].y);
    }
    glEnd();
    return readView();
  }

  GLuint source_ = 0;
};

// Over 32 x 32 pixel blocks: how the panel's light spreads within a block
// (set against the plain picture, pixel by pixel) and how the picture's light
// spreads from block to block, with and without the panel.
struct Spreads {
  double stripesLight = 0;   // mean within-block deviation of the light from the plain picture's
  double stripesColour = 0;  // the same for each channel's share of the light, mean over channels
  double picture = 0;        // deviation of the plain picture's block means
  double shown = 0;          // the same through the panel
  double likeness = 0;       // correlation of the two pictures' block means
};

Spreads spreadsOf(const Pixels& panel, const Pixels& plain) {
  constexpr int block = 32;
  const auto at = [](int x, int y, int k) {
    return (static_cast<std::size_t>(y) * viewWidth + static_cast<std::size_t>(x)) * 4 + static_cast<std::size_t>(k);
  };
  Spreads s;
  std::vector<double> panelMeans, plainMeans;
  for (int by = 0; by + block <= viewHeight; by += block)
    for (int bx = 0; bx + block <= viewWidth; bx += block) {
      std::vector<double> light, panelLight, plainLight;
      std::array<std::vector<double>, 3> share;
      for (int y = by; y < by + block; ++y)
        for (int x = bx; x < bx + block; ++x) {
          const auto colour = [&](const Pixels& p) {
            return std::array<double, 3>{double(p[at(x, y, 0)]), double(p[at(x, y, 1)]), double(p[at(x, y, 2)])};
          };
          const auto a = colour(panel), b = colour(plain);
          panelLight.push_back(lumaOf(a[0], a[1], a[2]));
          plainLight.push_back(lumaOf(b[0], b[1], b[2]));
          light.push_back(panelLight.back() - plainLight.back());
          for (std::size_t k = 0; k < 3; ++k)
            share[k].push_back(a[k] / (a[0] + a[1] + a[2] + 1.0) - b[k] / (b[0] + b[1] + b[2] + 1.0));
        }
      s.stripesLight += deviation(light);
      s.stripesColour += (deviation(share[0]) + deviation(share[1]) + deviation(share[2])) / 3.0;
      double panelMean = 0, plainMean = 0;
      for (std::size_t i = 0; i < light.size(); ++i) panelMean += panelLight[i], plainMean += plainLight[i];
      panelMeans.push_back(panelMean / static_cast<double>(light.size()));
      plainMeans.push_back(plainMean / static_cast<double>(light.size()));
    }
  const double blocks = static_cast<double>(panelMeans.size());
  s.stripesLight /= blocks;
  s.stripesColour /= blocks;
  s.picture = deviation(plainMeans);
  s.shown = deviation(panelMeans);
  s.likeness = correlation(panelMeans, plainMeans);
  return s;
}

// Zoomed in (beats 96 to 104) and zoomed out (beat 128): cells and stripes are
// there, but their light spreads far less than the picture's, which comes
// through block for block.
TEST_F(LcdBeatsGlTest, ThePanelShowsWithoutBuryingThePicture) {
  for (const float beat : {96.5f, 98.5f, 100.5f, 102.5f, 104.5f, 128.5f}) {
    const float s = audio::sceneMsOfBeat(beat);
    const Pixels panel = throughThePass(s);
    const Spreads spread = spreadsOf(panel, plainly(s));
    ASSERT_GT(spread.picture, 20.0) << beat;  // the picture changes across the view
    EXPECT_LT(spread.stripesLight, 0.4 * spread.picture) << beat;
    EXPECT_GT(spread.stripesColour, 0.04) << beat;
    EXPECT_GT(spread.shown, 0.75 * spread.picture) << beat;
    EXPECT_GT(spread.likeness, 0.97) << beat;
  }
}

}  // namespace
}  // namespace quill::show
