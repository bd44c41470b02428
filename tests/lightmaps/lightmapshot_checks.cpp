// build/bin/lightmapshot as a process, under the caller's Xvfb: every picture
// renders, the animated ones move with the music, bad requests fail cleanly.
#include <sys/wait.h>
#include <unistd.h>
#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "lightmaps/pictures.hpp"

namespace quill::lightmaps {
namespace {

const std::string tool = QUILL_TEST_LIGHTMAPSHOT;

struct Image {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
  bool operator==(const Image&) const = default;
};

struct ToolRun {
  int status = -1;
  std::string stderrText;
  Image image;
};

std::string shellQuoted(const std::string& s) { return "'" + s + "'"; }

std::string tempPath(const std::string& name) {
  return ::testing::TempDir() + std::to_string(::getpid()) + "-lightmapshot-" + name;
}

Image loadImage(const std::string& path) {
  Image img;
  int channels = 0;
  std::unique_ptr<unsigned char, void (*)(void*)> data(stbi_load(path.c_str(), &img.width, &img.height, &channels, 3),
                                                       stbi_image_free);
  if (data)
    img.rgb.assign(data.get(), data.get() + static_cast<std::size_t>(img.width) * static_cast<std::size_t>(img.height) * 3);
  return img;
}

// Runs the tool with the arguments after PICTURE BEAT OUT.png; out "" picks a
// fresh temporary file.
ToolRun runTool(const std::string& picture, const std::string& beat, std::string out = "", const std::string& extra = "") {
  static int counter = 0;
  if (out.empty()) out = tempPath(picture + "-" + std::to_string(counter++) + ".png");
  const std::string err = tempPath("stderr-" + std::to_string(counter++));
  std::remove(out.c_str());
  const std::string command = shellQuoted(tool) + " " + shellQuoted(picture) + " " + shellQuoted(beat) + " " + shellQuoted(out) + " " +
                              extra + " >/dev/null 2>" + shellQuoted(err);
  ToolRun run;
  const int raw = std::system(command.c_str());
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  std::ifstream in(err);
  std::stringstream text;
  text << in.rdbuf();
  run.stderrText = text.str();
  run.image = loadImage(out);
  std::remove(out.c_str());
  std::remove(err.c_str());
  return run;
}

std::size_t distinctColours(const Image& img) {
  std::set<unsigned> colours;
  for (std::size_t i = 0; i + 2 < img.rgb.size(); i += 3)
    colours.insert(unsigned(img.rgb[i]) << 16 | unsigned(img.rgb[i + 1]) << 8 | img.rgb[i + 2]);
  return colours.size();
}

// The share of pixels that are not black.
double litShare(const Image& img) {
  std::size_t lit = 0;
  for (std::size_t i = 0; i + 2 < img.rgb.size(); i += 3)
    if (img.rgb[i] + img.rgb[i + 1] + img.rgb[i + 2] > 0) ++lit;
  return double(lit) / double(img.rgb.size() / 3);
}

std::size_t differingPixels(const Image& a, const Image& b) {
  std::size_t n = 0;
  for (std::size_t i = 0; i + 2 < std::min(a.rgb.size(), b.rgb.size()); i += 3)
    if (a.rgb[i] != b.rgb[i] || a.rgb[i + 1] != b.rgb[i + 1] || a.rgb[i + 2] != b.rgb[i + 2]) ++n;
  return n;
}

TEST(Lightmapshot, EveryPictureIsAColourful1024SquareOfItsOwn) {
  std::vector<std::pair<std::string, Image>> shots;
  for (const std::string& picture : pictureNames()) {
    const ToolRun run = runTool(picture, "40.3");
    ASSERT_EQ(run.status, 0) << picture << ": " << run.stderrText;
    EXPECT_EQ(run.image.width, 1024) << picture;
    EXPECT_EQ(run.image.height, 1024) << picture;
    EXPECT_GT(litShare(run.image), 0.2) << picture;
    EXPECT_GE(distinctColours(run.image), 8u) << picture;
    for (const auto& [other, image] : shots)
      EXPECT_GT(differingPixels(image, run.image), 10000u) << picture << " looks like " << other;
    shots.emplace_back(picture, run.image);
  }
}

TEST(Lightmapshot, AnimatedPicturesMoveBetweenTwoBeatsAndRepeatAtTheSameBeat) {
  for (const char* picture : {"ripple", "squares", "sparks", "scrolledbands", "crossedbands", "squarerings", "rings"}) {
    const ToolRun first = runTool(picture, "50");
    const ToolRun again = runTool(picture, "50");
    const ToolRun next = runTool(picture, "51");
    ASSERT_EQ(first.status, 0) << picture << ": " << first.stderrText;
    ASSERT_EQ(next.status, 0) << picture << ": " << next.stderrText;
    EXPECT_TRUE(first.image == again.image) << picture << " differs at the same beat";
    EXPECT_GT(differingPixels(first.image, next.image), 5000u) << picture << " does not move";
  }
  for (const char* still : {"disks", "triangles", "bands"})
    EXPECT_TRUE(runTool(still, "50").image == runTool(still, "51").image) << still;
}

// Beat 16 is drawn as beat 16: the spark grid has lit its 64th-of-a-beat tick
// 1024, one fresh disk that the float just below the beat does not have.
TEST(Lightmapshot, AWholeBeatIsDrawnAsThatBeat) {
  const ToolRun whole = runTool("sparks", "16");
  const ToolRun below = runTool("sparks", "15.999999");
  ASSERT_EQ(whole.status, 0) << whole.stderrText;
  ASSERT_EQ(below.status, 0) << below.stderrText;
  EXPECT_GT(differingPixels(whole.image, below.image), 1500u);
}

TEST(Lightmapshot, FilmsAndTheSecondTargetChangeOrKeepThePicture) {
  const Image plain = runTool("disks", "20").image;
  const ToolRun second = runTool("disks", "20", "", "--second");
  ASSERT_EQ(second.status, 0) << second.stderrText;
  EXPECT_TRUE(second.image == plain);
  const ToolRun noisy = runTool("disks", "20", "", "--noise 0.3");
  ASSERT_EQ(noisy.status, 0) << noisy.stderrText;
  EXPECT_GT(differingPixels(plain, noisy.image), 500000u);
  const ToolRun darkened = runTool("disks", "20", "", "--overlay moire02.jpg");
  ASSERT_EQ(darkened.status, 0) << darkened.stderrText;
  EXPECT_GT(differingPixels(plain, darkened.image), 100000u);
}

TEST(Lightmapshot, BadRequestsGiveOneLineOnStandardErrorAndStatusOne) {
  const struct {
    const char* what;
    std::string picture, beat, out, extra;
  } cases[] = {
      {"unknown picture", "plasma", "10", "", ""},
      {"beat not a number", "ripple", "ten", "", ""},
      {"beat not finite", "ripple", "inf", "", ""},
      {"beat NaN", "ripple", "nan", "", ""},
      {"noise level not a number", "ripple", "10", "", "--noise loud"},
      {"missing noise level", "ripple", "10", "", "--noise"},
      {"unknown option", "ripple", "10", "", "--third"},
      {"output not writable", "ripple", "10", "/nonexistent-directory/out.png", ""},
      {"overlay not registered", "ripple", "10", "", "--overlay nothing.png"},
  };
  for (const auto& c : cases) {
    const ToolRun run = runTool(c.picture, c.beat, c.out, c.extra);
    EXPECT_EQ(run.status, 1) << c.what;
    EXPECT_EQ(std::count(run.stderrText.begin(), run.stderrText.end(), '\n'), 1) << c.what << ": " << run.stderrText;
    EXPECT_TRUE(run.image.rgb.empty()) << c.what;
  }
}

}  // namespace
}  // namespace quill::lightmaps
