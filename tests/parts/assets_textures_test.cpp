#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "../common/image.hpp"
#include "../common/process.hpp"
#include "../common/statistics.hpp"

namespace {

using quill::test::correlation;
using quill::test::Image;
using quill::test::loadImage;
using quill::test::lumaOf;
using quill::test::readBytes;
using quill::test::run;
using quill::test::RunResult;
using quill::test::shellQuoted;
using quill::test::TempDir;

std::string stagedTexture(const std::string& name) { return std::string(QUILL_ASSET_STAGE) + "/Data/" + name; }

std::array<float, 3> mean(const Image& image) {
  std::array<double, 3> sum{};
  for (std::size_t i = 0; i < image.pixels.size(); ++i) sum[i % 3] += image.pixels[i];
  const double n = static_cast<double>(image.pixels.size() / 3);
  return {static_cast<float>(sum[0] / n), static_cast<float>(sum[1] / n), static_cast<float>(sum[2] / n)};
}

float distance(const std::array<float, 3>& a, const std::array<float, 3>& b) {
  return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

// Mean absolute difference between the image and itself mapped by f.
template <class F>
float differenceUnder(const Image& image, F f) {
  double sum = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const auto [u, v] = f(x, y);
      for (int k = 0; k < 3; ++k) sum += std::fabs(image.at(x, y, k) - image.at(u, v, k));
    }
  return static_cast<float>(sum / (3.0 * image.width * image.height));
}

// Mean absolute difference between column a and column b (rows likewise).
float columnStep(const Image& im, int a, int b) {
  double sum = 0;
  for (int y = 0; y < im.height; ++y)
    for (int k = 0; k < 3; ++k) sum += std::fabs(im.at(a, y, k) - im.at(b, y, k));
  return static_cast<float>(sum / (3.0 * im.height));
}
float rowStep(const Image& im, int a, int b) {
  double sum = 0;
  for (int x = 0; x < im.width; ++x)
    for (int k = 0; k < 3; ++k) sum += std::fabs(im.at(x, a, k) - im.at(x, b, k));
  return static_cast<float>(sum / (3.0 * im.width));
}

const std::array<const char*, 4> photos{"a.jpg", "b.jpg", "c.jpg", "d.jpg"};

TEST(AssetsTexturesTest, EveryTextureDecodesAtAPowerOfTwoSize) {
  for (const char* name : {"a.jpg", "b.jpg", "c.jpg", "d.jpg", "szines01.jpg", "moire02.jpg", "bended.png"}) {
    const Image image = loadImage(stagedTexture(name), 3);
    ASSERT_FALSE(image.pixels.empty()) << name;
    EXPECT_EQ(image.width & (image.width - 1), 0) << name;
    EXPECT_EQ(image.height & (image.height - 1), 0) << name;
  }
}

TEST(AssetsTexturesTest, EachPhotoHasItsOwnDominantColour) {
  std::array<std::array<float, 3>, 4> means{};
  for (std::size_t i = 0; i < photos.size(); ++i) means[i] = mean(loadImage(stagedTexture(photos[i]), 3));
  for (std::size_t i = 0; i < means.size(); ++i)
    for (std::size_t j = i + 1; j < means.size(); ++j)
      EXPECT_GT(distance(means[i], means[j]), 80.0f) << photos[i] << " vs " << photos[j];
}

TEST(AssetsTexturesTest, NoFlipOrHalfTurnMapsAPhotoOntoItself) {
  for (const char* name : photos) {
    const Image im = loadImage(stagedTexture(name), 3);
    const int w = im.width, h = im.height;
    EXPECT_GT(differenceUnder(im, [w](int x, int y) { return std::pair{w - 1 - x, y}; }), 8.0f) << name;
    EXPECT_GT(differenceUnder(im, [h](int x, int y) { return std::pair{x, h - 1 - y}; }), 8.0f) << name;
    EXPECT_GT(differenceUnder(im, [w, h](int x, int y) { return std::pair{w - 1 - x, h - 1 - y}; }), 8.0f)
        << name;
  }
}

float lumaAt(const Image& im, int x, int y) {
  return static_cast<float>(lumaOf(im.at(x, y, 0), im.at(x, y, 1), im.at(x, y, 2)));
}

// The white of the photos' mark; nothing else in a photo is this light.
bool markWhite(const Image& im, int x, int y) {
  return std::min({im.at(x, y, 0), im.at(x, y, 1), im.at(x, y, 2)}) >= 235.0f;
}

// Texture coordinates of a stored pixel: the first stored row is t = 0.
float sOf(const Image& im, int x) { return (static_cast<float>(x) + 0.5f) / static_cast<float>(im.width); }
float tOf(const Image& im, int y) { return (static_cast<float>(y) + 0.5f) / static_cast<float>(im.height); }

// The kaleidoscope reads s and t within -0.1125..0.6125, the photo repeating
// beyond its edges.
bool kaleidoscopeReads(float c) { return c <= 0.6125f || c >= 0.8875f; }

struct Spread {
  float mean = 0, deviation = 0, detail = 0;  // detail: mean step to the texel 5 further on
};

// Luminance over the pixels that `inside` accepts.
template <class Inside>
Spread luminanceOver(const Image& im, Inside inside) {
  double sum = 0, square = 0, steps = 0;
  std::size_t n = 0;
  for (int y = 0; y + 5 < im.height; ++y)
    for (int x = 0; x + 5 < im.width; ++x) {
      if (!inside(x, y)) continue;
      const double l = lumaAt(im, x, y);
      sum += l;
      square += l * l;
      steps += 0.5 * (std::fabs(l - lumaAt(im, x + 5, y)) + std::fabs(l - lumaAt(im, x, y + 5)));
      ++n;
    }
  const double mean = sum / static_cast<double>(n);
  return {static_cast<float>(mean), static_cast<float>(std::sqrt(square / static_cast<double>(n) - mean * mean)),
          static_cast<float>(steps / static_cast<double>(n))};
}

// The kaleidoscope magnifies a small window of the photo 8 to 40 times: the
// photo needs light and dark at the scale of a few texels there.
TEST(AssetsTexturesTest, PhotosHaveStructureWhereTheKaleidoscopeReadsThem) {
  for (const char* name : photos) {
    const Image im = loadImage(stagedTexture(name), 3);
    const auto window = [&](int x, int y) { return kaleidoscopeReads(sOf(im, x)) && kaleidoscopeReads(tOf(im, y)); };
    const Spread spread = luminanceOver(im, window);
    EXPECT_GE(spread.deviation, 25.0f) << name;
    EXPECT_GE(spread.detail, 8.0f) << name;
    const Spread whole = luminanceOver(im, [](int, int) { return true; });
    EXPECT_NEAR(whole.mean, 0.45f * 255.0f, 0.08f * 255.0f) << name;
    std::size_t marked = 0;
    for (int y = 0; y < im.height; ++y)
      for (int x = 0; x < im.width; ++x) marked += window(x, y) && markWhite(im, x, y);
    EXPECT_EQ(marked, 0u) << name;
  }
}

// The intro shows the full width and the rows of t from 0.378 to 0.622.
TEST(AssetsTexturesTest, EachPhotoHasItsMarkWhereTheIntroShowsIt) {
  for (const char* name : photos) {
    const Image im = loadImage(stagedTexture(name), 3);
    std::size_t inBand = 0, outside = 0;
    for (int y = 0; y < im.height; ++y)
      for (int x = 0; x < im.width; ++x) {
        if (!markWhite(im, x, y)) continue;
        const float t = tOf(im, y);
        (t > 0.378f && t < 0.622f ? inBand : outside) += 1;
      }
    EXPECT_GT(inBand, 1000u) << name;
    EXPECT_EQ(outside, 0u) << name;
  }
}

std::vector<float> luminanceOf(const Image& im) {
  std::vector<float> l;
  l.reserve(static_cast<std::size_t>(im.width) * static_cast<std::size_t>(im.height));
  for (int y = 0; y < im.height; ++y)
    for (int x = 0; x < im.width; ++x) l.push_back(lumaAt(im, x, y));
  return l;
}

// The direction of detail, from the luminance gradients summed in blocks of
// 16 texels: how much of the photo's gradient energy lies across x rather
// than y and along one diagonal rather than the other (each -1..1), and how
// much of a block's energy keeps one direction (0 for round or scattered
// detail, 1 for parallel lines).
struct Grain {
  float acrossX = 0, diagonal = 0, coherence = 0;
};

Grain grainOf(const Image& im) {
  constexpr int block = 16;
  double xx = 0, yy = 0, xy = 0, coherent = 0;
  for (int by = 0; by + block <= im.height; by += block)
    for (int bx = 0; bx + block <= im.width; bx += block) {
      double bxx = 0, byy = 0, bxy = 0;
      for (int y = by + 1; y < by + block - 1; ++y)
        for (int x = bx + 1; x < bx + block - 1; ++x) {
          const double gx = 0.5 * (lumaAt(im, x + 1, y) - lumaAt(im, x - 1, y));
          const double gy = 0.5 * (lumaAt(im, x, y + 1) - lumaAt(im, x, y - 1));
          bxx += gx * gx, byy += gy * gy, bxy += gx * gy;
        }
      xx += bxx, yy += byy, xy += bxy;
      coherent += std::hypot(bxx - byy, 2.0 * bxy);
    }
  const double energy = xx + yy;
  return {static_cast<float>((xx - yy) / energy), static_cast<float>(2.0 * xy / energy),
          static_cast<float>(coherent / energy)};
}

// A change of photo must read as more than a change of colour: the photos'
// light and dark do not follow one layout, and each has its own direction or
// roundness of detail.
TEST(AssetsTexturesTest, EachPairOfPhotosDiffersInCompositionNotOnlyInColour) {
  std::array<std::vector<float>, 4> luminance;
  std::array<Grain, 4> grain;
  for (std::size_t i = 0; i < photos.size(); ++i) {
    const Image im = loadImage(stagedTexture(photos[i]), 3);
    ASSERT_FALSE(im.pixels.empty()) << photos[i];
    luminance[i] = luminanceOf(im);
    grain[i] = grainOf(im);
  }
  for (std::size_t i = 0; i < photos.size(); ++i)
    for (std::size_t j = i + 1; j < photos.size(); ++j) {
      ASSERT_EQ(luminance[i].size(), luminance[j].size());
      EXPECT_LT(std::fabs(correlation(luminance[i], luminance[j])), 0.25) << photos[i] << " vs " << photos[j];
      const float apart = std::hypot(grain[i].acrossX - grain[j].acrossX, grain[i].diagonal - grain[j].diagonal,
                                     grain[i].coherence - grain[j].coherence);
      EXPECT_GT(apart, 0.25f) << photos[i] << " vs " << photos[j];
    }
}

// One-texel steps that are hard: at least 64 levels of luminance across one
// texel with the texels on either side flat, as where an edge is drawn
// without coverage. Magnified, such edges show stair steps.
struct HardSteps {
  std::size_t all = 0;     // anywhere
  std::size_t inRuns = 0;  // in straight runs of five or more along the edge
};

HardSteps hardStepsOf(const Image& im) {
  constexpr float minimumStep = 64.0f, flat = 0.06f;
  constexpr int minimumRun = 5;
  HardSteps steps;
  for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{0, 1}}) {
    const auto hard = [&im, dx = dx, dy = dy](int x, int y) {
      if (x < dx || y < dy || x + 2 * dx >= im.width || y + 2 * dy >= im.height) return false;
      const float step = std::fabs(lumaAt(im, x + dx, y + dy) - lumaAt(im, x, y));
      return step >= minimumStep && std::fabs(lumaAt(im, x, y) - lumaAt(im, x - dx, y - dy)) <= flat * step &&
             std::fabs(lumaAt(im, x + 2 * dx, y + 2 * dy) - lumaAt(im, x + dx, y + dy)) <= flat * step;
    };
    // Runs go along the edge, across the direction of the step.
    const int lines = dx ? im.width : im.height, length = dx ? im.height : im.width;
    for (int a = 0; a < lines; ++a) {
      int run = 0;
      for (int b = 0; b <= length; ++b) {
        if (b < length && (dx ? hard(a, b) : hard(b, a))) {
          ++run;
          continue;
        }
        steps.all += static_cast<std::size_t>(run);
        if (run >= minimumRun) steps.inRuns += static_cast<std::size_t>(run);
        run = 0;
      }
    }
  }
  return steps;
}

// Shapes, the mark and its outline are drawn with coverage. Details of two or
// three texels keep a few hard steps; an edge drawn hard gives hundreds.
TEST(AssetsTexturesTest, PhotosDrawTheirEdgesWithCoverage) {
  for (const char* name : photos) {
    const Image im = loadImage(stagedTexture(name), 3);
    ASSERT_FALSE(im.pixels.empty()) << name;
    const HardSteps steps = hardStepsOf(im);
    EXPECT_LE(steps.all, 128u) << name;
    EXPECT_EQ(steps.inRuns, 0u) << name;
  }
}

// Both patterns are added onto the picture: black where they add nothing.
TEST(AssetsTexturesTest, PatternsAreLightOnBlack) {
  struct Case {
    const char* name;
    float minimumDark;       // share of pixels below 16
    float minimumSaturation;  // of the lit pixels (a channel above 127)
    float maximumMean;
  };
  for (const Case c : {Case{"szines01.jpg", 0.45f, 0.6f, 80.0f}, Case{"moire02.jpg", 0.4f, 0.0f, 80.0f}}) {
    const Image im = loadImage(stagedTexture(c.name), 3);
    std::size_t dark = 0, lit = 0;
    double saturation = 0, sum = 0;
    for (int y = 0; y < im.height; ++y)
      for (int x = 0; x < im.width; ++x) {
        const float l = lumaAt(im, x, y);
        sum += l;
        dark += l < 16.0f;
        const float mx = std::max({im.at(x, y, 0), im.at(x, y, 1), im.at(x, y, 2)});
        const float mn = std::min({im.at(x, y, 0), im.at(x, y, 1), im.at(x, y, 2)});
        if (mx > 127.0f) {
          ++lit;
          saturation += (mx - mn) / mx;
        }
      }
    const double pixels = static_cast<double>(im.width) * im.height;
    EXPECT_GE(static_cast<double>(dark) / pixels, c.minimumDark) << c.name;
    EXPECT_LE(sum / pixels, c.maximumMean) << c.name;
    ASSERT_GT(lit, 0u) << c.name;
    EXPECT_GE(saturation / static_cast<double>(lit), c.minimumSaturation) << c.name;
  }
}

TEST(AssetsTexturesTest, PatternsTileWithoutSeams) {
  for (const char* name : {"szines01.jpg", "moire02.jpg"}) {
    const Image im = loadImage(stagedTexture(name), 3);
    // The step across the wrap is like the steps inside.
    float inside = 0;
    for (int x = 0; x + 1 < im.width; ++x) inside += columnStep(im, x, x + 1);
    inside /= static_cast<float>(im.width - 1);
    EXPECT_LE(columnStep(im, im.width - 1, 0), inside * 1.5f) << name;
    float insideRows = 0;
    for (int y = 0; y + 1 < im.height; ++y) insideRows += rowStep(im, y, y + 1);
    insideRows /= static_cast<float>(im.height - 1);
    EXPECT_LE(rowStep(im, im.height - 1, 0), insideRows * 1.5f) << name;
  }
}

// It scrolls sideways, so only its left and right edges must meet; and its
// rows are bent sideways, which shows only where there are upright edges.
TEST(AssetsTexturesTest, TheBandPictureTilesSideToSideWithColourAndUprightEdges) {
  const Image im = loadImage(stagedTexture("bended.png"), 3);
  ASSERT_FALSE(im.pixels.empty());
  float inside = 0;
  for (int x = 0; x + 1 < im.width; ++x) inside += columnStep(im, x, x + 1);
  inside /= static_cast<float>(im.width - 1);
  EXPECT_LE(columnStep(im, im.width - 1, 0), inside * 1.5f);
  EXPECT_GT(inside, 4.0f);
  std::size_t colourful = 0;
  for (std::size_t i = 0; i < im.pixels.size(); i += 3) {
    const auto [lo, hi] = std::minmax({im.pixels[i], im.pixels[i + 1], im.pixels[i + 2]});
    if (hi - lo > 60) ++colourful;
  }
  EXPECT_GT(colourful, im.pixels.size() / 3 / 3);  // a third of the pixels or more
  const auto m = mean(im);
  EXPECT_GT(m[0] + m[1] + m[2], 3 * 40.0f);  // neither dark
  EXPECT_LT(m[0] + m[1] + m[2], 3 * 200.0f);  // nor washed out
}

TEST(AssetsTexturesTest, TheGeneratorWritesTheSameBytesEveryRun) {
  const TempDir folder;
  const RunResult texgen = run(shellQuoted(QUILL_TEXGEN) + " " + shellQuoted(folder.path().string()));
  ASSERT_EQ(texgen.status, 0) << texgen.err;
  for (const char* name : {"a.jpg", "b.jpg", "c.jpg", "d.jpg", "szines01.jpg", "moire02.jpg", "bended.png"}) {
    const auto fresh = readBytes(folder.path() / name);
    EXPECT_FALSE(fresh.empty()) << name;
    EXPECT_EQ(fresh, readBytes(stagedTexture(name))) << name;
  }
}

}  // namespace
