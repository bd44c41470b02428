// The generator's pictures as lightmapshot renders them, drawn here in the
// test's own process: every picture renders, the animated ones move with the
// music, and the films and the second target do what they say.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "../common/image.hpp"
#include "audio/fake_audio.hpp"
#include "lightmap_gl_context.hpp"
#include "lightmaps/cell_grid.hpp"
#include "lightmaps/pictures.hpp"
#include "lightmaps/render_pass.hpp"
#include "lightmaps/shared.hpp"
#include "state/cells.hpp"

namespace quill::lightmaps {
namespace {

using test::differingPixels;
using test::Image;

std::size_t distinctColours(const Image& img) {
  std::set<unsigned> colours;
  for (std::size_t i = 0; i + 2 < img.pixels.size(); i += 3)
    colours.insert(unsigned(img.pixels[i]) << 16 | unsigned(img.pixels[i + 1]) << 8 | img.pixels[i + 2]);
  return colours.size();
}

// The share of pixels that are not black.
double litShare(const Image& img) {
  std::size_t lit = 0;
  for (std::size_t i = 0; i + 2 < img.pixels.size(); i += 3)
    if (img.pixels[i] + img.pixels[i + 1] + img.pixels[i + 2] > 0) ++lit;
  return double(lit) / double(img.pixels.size() / 3);
}

class Pictures : public ::testing::Test {
 protected:
  void SetUp() override {
    test::useLightmapContext();
    clock = &audio::useFakeAudio();
  }

  // What lightmapshot PICTURE BEAT saves, with the patterns' shared state as
  // a fresh process has it (the sparks build on their grid).
  Image shot(const std::string& name, float beat, const Films& films = {}) {
    lightmapStampVar().write(0.0f);
    lightmapBeatVar().write(0.0f);
    auto& grid = sharedColorGrid();
    for (std::int32_t i = 0; i < 16; ++i)
      for (std::int32_t j = 0; j < 16; ++j) grid.set(i, j, {});

    const std::optional<Picture> picture = pictureNamed(name);
    EXPECT_TRUE(picture.has_value()) << name;
    if (!picture) return {};
    const float musicMs = clock->holdAtBeat(beat);
    renderPicture(*picture, musicMs, films, [this](float ms) { clock->setMusicMs(ms); });
    glFinish();
    return {lightmapSide, lightmapSide, 3, readLightmapPixels(films.secondTarget)};
  }

  audio::FakeAudio* clock = nullptr;
};

TEST_F(Pictures, EveryPictureIsAColourful1024SquareOfItsOwn) {
  for (const GLuint texture : {state::lightmapTextureVars()[0].read(), state::lightmapTextureVars()[1].read()}) {
    GLint width = 0, height = 0;
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    EXPECT_EQ(width, 1024);
    EXPECT_EQ(height, 1024);
  }
  std::vector<std::pair<std::string, Image>> shots;
  for (const std::string& picture : pictureNames()) {
    const Image image = shot(picture, 40.3f);
    EXPECT_GT(litShare(image), 0.2) << picture;
    EXPECT_GE(distinctColours(image), 8u) << picture;
    for (const auto& [other, earlier] : shots)
      EXPECT_GT(differingPixels(earlier, image), 10000u) << picture << " looks like " << other;
    shots.emplace_back(picture, image);
  }
}

TEST_F(Pictures, AnimatedPicturesMoveBetweenTwoBeatsAndRepeatAtTheSameBeat) {
  for (const char* picture : {"ripple", "squares", "sparks", "scrolledbands", "crossedbands", "squarerings", "rings"}) {
    const Image first = shot(picture, 50.0f);
    const Image again = shot(picture, 50.0f);
    const Image next = shot(picture, 51.0f);
    EXPECT_TRUE(first == again) << picture << " differs at the same beat";
    EXPECT_GT(differingPixels(first, next), 5000u) << picture << " does not move";
  }
  for (const char* still : {"disks", "triangles", "bands"})
    EXPECT_TRUE(shot(still, 50.0f) == shot(still, 51.0f)) << still;
}

// Beat 16 is drawn as beat 16: the spark grid has lit its 64th-of-a-beat tick
// 1024, one fresh disk that the float just below the beat does not have.
TEST_F(Pictures, AWholeBeatIsDrawnAsThatBeat) {
  EXPECT_GT(differingPixels(shot("sparks", 16.0f), shot("sparks", 15.999999f)), 1500u);
}

TEST_F(Pictures, FilmsAndTheSecondTargetChangeOrKeepThePicture) {
  const Image plain = shot("disks", 20.0f);
  EXPECT_TRUE(shot("disks", 20.0f, {.noiseLevel = 0.0f, .overlay = std::nullopt, .secondTarget = true}) == plain);
  EXPECT_GT(differingPixels(plain, shot("disks", 20.0f, {.noiseLevel = 0.3f, .overlay = std::nullopt})), 500000u);
  EXPECT_GT(differingPixels(plain, shot("disks", 20.0f, {.overlay = "halfgrey"})), 100000u);
}

}  // namespace
}  // namespace quill::lightmaps
