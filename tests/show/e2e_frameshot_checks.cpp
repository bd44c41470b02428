// Screenshots of the show at chosen beats (build/bin/frameshot under the
// caller's Xvfb), checked by pixel statistics rather than golden images.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "../common/files.hpp"
#include "../common/image.hpp"
#include "../common/process.hpp"
#include "audio/timebase.hpp"
#include "files/packed.hpp"
#include "show/parts/pass_values.hpp"
#include "show/parts/scene_timeline.hpp"

namespace quill::show {
namespace {

namespace fs = std::filesystem;

const std::string frameshot = QUILL_TEST_FRAMESHOT;
const std::string binDir = QUILL_TEST_BIN_DIR;

struct Rgb {
  double r = 0, g = 0, b = 0;
  double luma() const { return test::lumaOf(r, g, b); }
  double maxChannel() const { return std::max({r, g, b}); }
  double minChannel() const { return std::min({r, g, b}); }
};

// Hue in degrees [0, 360); saturation as (max - min) / max.
double hueOf(const Rgb& c) {
  const double mx = c.maxChannel(), mn = c.minChannel(), d = mx - mn;
  if (d <= 0) return 0;
  double h = 0;
  if (mx == c.r) h = std::fmod((c.g - c.b) / d, 6.0);
  else if (mx == c.g) h = (c.b - c.r) / d + 2;
  else h = (c.r - c.g) / d + 4;
  h *= 60;
  return h < 0 ? h + 360 : h;
}
double saturationOf(const Rgb& c) { return c.maxChannel() > 0 ? (c.maxChannel() - c.minChannel()) / c.maxChannel() : 0; }
double hueDistance(double a, double b) {
  const double d = std::fabs(std::fmod(a - b + 720.0, 360.0));
  return std::min(d, 360.0 - d);
}

// A shot: RGB, top row first, with the statistics the checks read.
struct Frame : test::Image {
  Rgb at(int x, int y) const {
    return {double(Image::at(x, y, 0)), double(Image::at(x, y, 1)), double(Image::at(x, y, 2))};
  }
  // Mean colour and the largest channel value of the rectangle [x0, x1) x [y0, y1).
  std::pair<Rgb, double> stats(int x0, int y0, int x1, int y1) const {
    Rgb sum;
    double peak = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const Rgb c = at(x, y);
        sum.r += c.r;
        sum.g += c.g;
        sum.b += c.b;
        peak = std::max(peak, c.maxChannel());
      }
    const double n = double(x1 - x0) * double(y1 - y0);
    return {{sum.r / n, sum.g / n, sum.b / n}, peak};
  }
  Rgb mean() const { return stats(0, 0, width, height).first; }
  // Pixel rows equal to the one above them, rows of one colour not counted.
  int repeatedRows() const {
    const auto sameRows = [&](int a, int b) {
      for (int x = 0; x < width; ++x)
        for (int k = 0; k < 3; ++k)
          if (Image::at(x, a, k) != Image::at(x, b, k)) return false;
      return true;
    };
    const auto flatRow = [&](int r) {
      for (int x = 1; x < width; ++x)
        for (int k = 0; k < 3; ++k)
          if (Image::at(x, r, k) != Image::at(0, r, k)) return false;
      return true;
    };
    int repeated = 0;
    for (int y = 1; y < height; ++y) repeated += sameRows(y, y - 1) && !flatRow(y);
    return repeated;
  }
  double lumaSpread() const {
    const double m = mean().luma();
    double sq = 0;
    for (int y = 0; y < height; y += 2)
      for (int x = 0; x < width; x += 2) sq += std::pow(at(x, y).luma() - m, 2);
    return std::sqrt(sq / (double(width / 2) * double(height / 2)));
  }
};

// The window at each beat, as the show draws it, from one run of the tool
// (each shot as a fresh process would take it). Every picture is saved
// through a symbolic link, as a plain open would save it: into the file the
// link leads to, the link left as it was.
std::map<float, Frame> takeShots(const std::vector<float>& beats, const std::string& runner = "") {
  const test::TempDir dir;
  std::string command = runner + test::shellQuoted(frameshot);
  for (std::size_t i = 0; i < beats.size(); ++i) {
    const fs::path link = dir.path() / ("link-" + std::to_string(i) + ".png");
    EXPECT_EQ(::symlink((dir.path() / ("shot-" + std::to_string(i) + ".png")).c_str(), link.c_str()), 0) << link;
    command += " " + std::to_string(beats[i]) + " " + test::shellQuoted(link.string());
  }
  const test::RunResult run = test::run(command + " >/dev/null");
  EXPECT_EQ(run.status, 0) << command << "\n" << run.err;
  std::map<float, Frame> shots;
  for (std::size_t i = 0; i < beats.size(); ++i) {
    const fs::path link = dir.path() / ("link-" + std::to_string(i) + ".png");
    EXPECT_TRUE(fs::is_symlink(link)) << link;
    Frame& frame = shots[beats[i]];
    static_cast<test::Image&>(frame) = test::loadImage((dir.path() / ("shot-" + std::to_string(i) + ".png")).string(), 3);
    EXPECT_GT(frame.width, 0) << "beat " << beats[i];
  }
  return shots;
}

// Every beat the checks below look at on the 1280 x 800 screen, in the order
// of the one run that takes them. The lead-in, which draws nothing, comes
// after pictures; beats 20.5 and 151.5, which runs of their own take too, come
// after beats that ran the lcd pass and moved the recording cursors past them.
const std::vector<float> checkedBeats = {3.5f,  8.9f,  20.9f,  63.9f,  100.9f, 101.9f, 130.9f, 143.9f, 7.9f,
                                         2.6f,  -1.0f, 20.5f,  60.5f,  101.5f, 132.5f, 8.0f,   16.0f,  159.0f,
                                         0.5f,  9.5f,  11.5f,  40.5f,  66.5f,  64.5f,  68.5f,  72.5f,  76.5f,
                                         80.5f, 84.5f, 88.5f,  92.5f,  109.5f, 151.5f};

const Frame& shotAt(float beat) {
  static const std::map<float, Frame> shots = takeShots(checkedBeats);
  static const Frame none;
  const auto it = shots.find(beat);
  EXPECT_NE(it, shots.end()) << "beat " << beat << " is not in checkedBeats";
  return it == shots.end() ? none : it->second;
}

// Bad arguments, a picture that cannot be written and lost output end with
// status 1 and one line on standard error.
TEST(Frameshot, FailuresExitWithOneAndOneLine) {
  const test::TempDir dir;
  const std::string out = test::shellQuoted((dir.path() / "failures.png").string());
  const std::string usage = " (usage: frameshot BEAT OUT.png [BEAT OUT.png]...)";
  const struct {
    std::string arguments;
    const char* output;  // where standard output goes
    std::string line;
  } cases[] = {
      {"", "/dev/null", "frameshot: pairs of BEAT and OUT.png expected" + usage},
      {"10", "/dev/null", "frameshot: pairs of BEAT and OUT.png expected" + usage},
      {"10 " + out + " extra", "/dev/null", "frameshot: pairs of BEAT and OUT.png expected" + usage},
      {"ten " + out, "/dev/null", "frameshot: BEAT must be a number, not \"ten\"" + usage},
      {"inf " + out, "/dev/null", "frameshot: BEAT must be a number, not \"inf\"" + usage},
      {"10 " + out + " 11.5x " + out, "/dev/null", "frameshot: BEAT must be a number, not \"11.5x\"" + usage},
      // An argument from outside stays on the one line.
      {"'te\nn' " + out, "/dev/null", "frameshot: BEAT must be a number, not \"te\\nn\"" + usage},
      // The picture cannot be written: the reason comes with the path.
      {"10 /dev/full", "/dev/null", "frameshot: cannot write /dev/full: No space left on device"},
      {"10 '/no\nfolder/x.png'", "/dev/null", "frameshot: cannot write /no\\nfolder/x.png: No such file or directory"},
      // The status lines of start-up cannot be written: the shot is no success.
      {"10 " + out, "/dev/full", "frameshot: write error: No space left on device"},
  };
  for (const auto& c : cases) {
    const std::string command = test::shellQuoted(frameshot) + " " + c.arguments + " >" + c.output;
    const test::RunResult run = test::run(command);
    EXPECT_EQ(run.status, 1) << command;
    EXPECT_EQ(run.err, c.line + "\n") << command;
  }
}

// A shot after others equals the only shot of a fresh process, byte for byte,
// before the lcd frames and after them.
TEST(Frameshot, EveryShotOfARunIsTheShotOfAFreshProcess) {
  for (float beat : {20.5f, 151.5f}) {
    const Frame& later = shotAt(beat);
    const std::map<float, Frame> alone = takeShots({beat});
    ASSERT_EQ(alone.size(), 1u);
    EXPECT_GT(later.width, 0);
    EXPECT_TRUE(alone.begin()->second.pixels == later.pixels) << "beat " << beat;
  }
}

TEST(Frameshot, LeadInIsBlack) {
  const Frame& img = shotAt(-1.0f);
  ASSERT_GT(img.width, 0);
  EXPECT_EQ(img.stats(0, 0, img.width, img.height).second, 0.0);
}

TEST(Frameshot, FlickerShowsThePhotosColourTurnedByTheColouring) {
  const float beat = 3.5f;
  // The flicker photo's own mean colour, from the archive.
  files::initPackedFilesFrom(binDir);
  const files::DecodedImage photo = files::loadPackedImage("Data/" + flickerPhoto(beat), 3);
  Rgb photoMean;
  for (std::size_t i = 0; i + 2 < photo.pixels.size(); i += 3) {
    photoMean.r += photo.pixels[i];
    photoMean.g += photo.pixels[i + 1];
    photoMean.b += photo.pixels[i + 2];
  }
  // The colouring pass turns hue by hue_offset turns during the intro, at the
  // scene time of the clock the tool holds.
  const float sceneMs = audio::sceneMsOfMusicMs(audio::firstMusicMsOfBeat(beat));
  const float hueTurn = szinezoValues(sceneMs, 0.0f, 0.0f).hueOffset;
  const double expectedHue = std::fmod(hueOf(photoMean) + 360.0 * hueTurn, 360.0);

  const Frame& img = shotAt(beat);
  ASSERT_GT(img.width, 0);
  const Rgb m = img.mean();
  EXPECT_LT(hueDistance(hueOf(m), expectedHue), 25.0) << "hue " << hueOf(m) << " expected " << expectedHue;
  EXPECT_GT(saturationOf(m), 0.15);
  EXPECT_GT(m.luma(), 40.0);
  EXPECT_GT(img.lumaSpread(), 5.0);  // a picture, not a flat fill
}

TEST(Frameshot, KaleidoscopeFillsTheWholePictureFromBeat8To144) {
  // Late in each beat, where the white beat flash has faded: whatever lights
  // the picture is the kaleidoscope (with the additive layers where they run).
  for (float beat : {8.9f, 20.9f, 63.9f, 100.9f, 101.9f, 130.9f, 143.9f}) {
    const Frame& img = shotAt(beat);
    ASSERT_GT(img.width, 0);
    // Every cell of an 8 x 5 grid is lit: no uncovered corner or hole.
    for (int gy = 0; gy < 5; ++gy)
      for (int gx = 0; gx < 8; ++gx) {
        const auto [mean, peak] = img.stats(gx * img.width / 8, gy * img.height / 5, (gx + 1) * img.width / 8,
                                            (gy + 1) * img.height / 5);
        // Dark veins and specks darken a cell; an uncovered one is black.
        EXPECT_GT(mean.luma(), 15.0) << "beat " << beat << " cell " << gx << "," << gy;
      }
  }
  // Between the intro flicker and the kaleidoscope nothing lights it.
  const Frame& gap = shotAt(7.9f);
  ASSERT_GT(gap.width, 0);
  EXPECT_LT(gap.mean().luma(), 20.0);
}

// The photo's mark, a capital F, drawn upright: its top arm at its top, its
// middle arm below that, its stem alone at the bottom and on the left.
TEST(Frameshot, TheIntroShowsThePhotoUpright) {
  const Frame& img = shotAt(2.6f);
  ASSERT_GT(img.width, 0);
  // The mark's white, searched in the right half of the picture where it lies.
  const auto white = [&](int x, int y) { return img.at(x, y).minChannel() >= 235.0; };
  int left = img.width, right = -1, top = img.height, bottom = -1;
  for (int y = 0; y < img.height; ++y)
    for (int x = img.width / 2; x < img.width; ++x)
      if (white(x, y)) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  ASSERT_GT(right - left, 40) << "no mark found";
  ASSERT_GT(bottom - top, 40) << "no mark found";
  const int width = right - left + 1, height = bottom - top + 1;
  // Rows where the white reaches across most of the mark are arms.
  std::vector<bool> arm(static_cast<std::size_t>(height));
  double stemX = 0, stemPixels = 0;
  for (int y = top; y <= bottom; ++y) {
    int count = 0;
    for (int x = left; x <= right; ++x) count += white(x, y);
    arm[static_cast<std::size_t>(y - top)] = count > width * 6 / 10;
    if (count > 0 && count < width / 2)
      for (int x = left; x <= right; ++x)
        if (white(x, y)) stemX += x, stemPixels += 1;
  }
  const auto armsWithin = [&](double from, double to) {
    int n = 0;
    for (int r = static_cast<int>(from * height); r < static_cast<int>(to * height); ++r) n += arm[static_cast<std::size_t>(r)];
    return n;
  };
  // The glyph's rows from the top: top arm to 24 %, middle arm from 40 to 62 %.
  EXPECT_GT(armsWithin(0.0, 0.15), 0) << "top arm";
  EXPECT_EQ(armsWithin(0.29, 0.35), 0) << "gap under the top arm";
  EXPECT_GT(armsWithin(0.42, 0.6), 0) << "middle arm";
  EXPECT_EQ(armsWithin(0.68, 1.0), 0) << "stem alone at the bottom";
  ASSERT_GT(stemPixels, 0);
  EXPECT_LT(stemX / stemPixels, left + width / 2) << "stem on the left";
}

// Halfway between beats the flash has faded: colour and structure, not white.
TEST(Frameshot, MidBeatFramesAreNeitherWashedOutNorFlat) {
  for (float beat : {20.5f, 60.5f, 101.5f, 132.5f}) {
    const Frame& img = shotAt(beat);
    ASSERT_GT(img.width, 0);
    std::size_t nearWhite = 0;
    for (int y = 0; y < img.height; ++y)
      for (int x = 0; x < img.width; ++x) nearWhite += img.at(x, y).luma() >= 235.0;
    EXPECT_LT(double(nearWhite), 0.02 * img.width * img.height) << "beat " << beat;
    EXPECT_GT(img.lumaSpread(), 15.0) << "beat " << beat;
  }
}

// From beat 64 the flash comes every fourth beat and fades over two, so the
// photo of those beats is still 62 % white at the middle of the beat: its
// light and dark must carry through.
TEST(Frameshot, MidBeatFramesUnderTheSlowFlashKeepTheirStructure) {
  for (float beat : {64.5f, 68.5f, 72.5f, 76.5f, 80.5f, 84.5f, 88.5f, 92.5f}) {
    const Frame& img = shotAt(beat);
    ASSERT_GT(img.width, 0);
    EXPECT_GE(img.lumaSpread(), 12.0) << "beat " << beat;
  }
}

// The passes show 500 texel rows over 800 pixel rows; read through the
// textures' linear filter, every pixel row differs from the one above it
// unless the picture is flat across the row.
TEST(Frameshot, BeforeTheLcdNoPixelRowRepeatsTheOneAbove) {
  for (float beat : {0.5f, 2.6f, 3.5f, 8.9f, 9.5f, 11.5f, 20.5f, 40.5f, 60.5f, 63.9f, 66.5f, 92.5f}) {
    const Frame& img = shotAt(beat);
    ASSERT_GT(img.width, 0);
    EXPECT_EQ(img.repeatedRows(), 0) << "beat " << beat;
  }
}

// The first lcd frame leaves its source texture nearest, and the blur of the
// frames without the pass reads that texture. Where the recorded blur is at
// rest, its reads fall on one point: of the 800 pixel rows it draws from 500
// texel rows, 300 repeat the one above, as in the played show (fewer where a
// row is of one colour).
TEST(Frameshot, AfterTheLcdTheBlurReadsItsSourceThroughNearestFiltering) {
  for (float beat : {109.5f, 151.5f}) {
    const Frame& img = shotAt(beat);
    ASSERT_GT(img.width, 0);
    EXPECT_GE(img.repeatedRows(), 250) << "beat " << beat;
    EXPECT_LE(img.repeatedRows(), 300) << "beat " << beat;
  }
}

// A whole beat is drawn as that beat, flash and all, not as the float below
// it: 8 starts the kaleidoscope after the black end of the fade, 16 the
// ribbon layer.
TEST(Frameshot, AWholeBeatStartsWithItsFlash) {
  for (float beat : {8.0f, 16.0f}) {
    const Frame& img = shotAt(beat);
    ASSERT_GT(img.width, 0);
    EXPECT_GT(img.mean().luma(), 180.0) << "beat " << beat;
  }
}

TEST(Frameshot, EndIsNearlyBlack) {
  const Frame& img = shotAt(159.0f);
  ASSERT_GT(img.width, 0);
  EXPECT_LT(img.mean().luma(), 8.0);
}

// On a 1280 x 1024 screen (an Xvfb of the shot's own) the 1280 x 800 picture
// is centred with 112 rows above and below it.
TEST(Frameshot, OnATallScreenTheBarsAboveAndBelowAreBlack) {
  const std::map<float, Frame> tall = takeShots({20.5f}, "xvfb-run -a -n 160 -s '-screen 0 1280x1024x24' ");
  ASSERT_EQ(tall.size(), 1u);
  const Frame& img = tall.begin()->second;
  ASSERT_EQ(img.width, 1280);
  ASSERT_EQ(img.height, 1024);
  EXPECT_EQ(img.stats(0, 0, 1280, 112).second, 0.0);
  EXPECT_EQ(img.stats(0, 912, 1280, 1024).second, 0.0);
  EXPECT_GT(img.stats(0, 112, 1280, 912).first.luma(), 30.0);
  EXPECT_GT(img.stats(0, 112, 1280, 113).first.luma(), 10.0);  // the picture reaches its edges
  EXPECT_GT(img.stats(0, 911, 1280, 912).first.luma(), 10.0);
}

}  // namespace
}  // namespace quill::show
