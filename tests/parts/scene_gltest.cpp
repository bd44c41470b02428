#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <string>

#include "../common/assets_gl_context.hpp"
#include "../common/image.hpp"
#include "audio/timebase.hpp"
#include "framework/gl_state.hpp"
#include "show/parts/scene.hpp"
#include "show/parts/scene_timeline.hpp"

namespace quill::show {
namespace {

using namespace quill::test;

std::array<double, 3> decodedMean(const std::string& name) {
  const Image photo = loadImage(std::string(QUILL_ASSET_STAGE) + "/Data/" + name, 4);
  if (photo.pixels.empty()) return {};
  return meanColour(photo.pixels);
}

std::array<double, 3> photoMean(const std::string& name) {
  static std::map<std::string, std::array<double, 3>> means;
  if (!means.contains(name)) means[name] = decodedMean(name);
  return means[name];
}

// The photo whose mean colour is nearest to the picture's.
std::string nearestPhoto(const Pixels& picture) {
  const auto m = meanColour(picture);
  std::string best;
  double bestDistance = 1e9;
  for (const char* name : {"a.jpg", "b.jpg", "c.jpg", "d.jpg"}) {
    const auto p = photoMean(name);
    const double d = std::hypot(m[0] - p[0], m[1] - p[1], m[2] - p[2]);
    if (d < bestDistance) {
      bestDistance = d;
      best = name;
    }
  }
  return best;
}

// The display callback's default state, then the scene step: depth on, a
// cleared target, renderScene.
class SceneGlTest : public ShowClockGlTest {
 protected:
  Pixels drawScene(float sceneMs, std::array<float, 3> clearColour = {0, 0, 0}) {
    atScene(sceneMs);
    fw::resetGLState();
    glViewport(0, 0, viewWidth, viewHeight);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glDepthMask(GL_TRUE);
    glClearColor(clearColour[0], clearColour[1], clearColour[2], 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    renderScene(sceneMs);
    return readView();
  }
};

TEST_F(SceneGlTest, TheIntroShowsTheFlickerPhoto) {
  // Beat 5.5 and its neighbours: no flash in the second beat of [4, 6).
  for (float beat : {5.5f, 5.3f, 5.8f}) {
    const float s = audio::sceneMsOfBeat(beat);
    EXPECT_EQ(nearestPhoto(drawScene(s)), flickerPhoto(audio::beatOfSceneMs(s))) << beat;
  }
}

TEST_F(SceneGlTest, TheKaleidoscopeShowsTheSlidePhoto) {
  // Late in each beat, when the flash has faded.
  for (float beat : {8.9f, 9.9f, 10.9f, 11.9f, 145.0f}) {
    const float s = audio::sceneMsOfBeat(beat);
    EXPECT_EQ(nearestPhoto(drawScene(s)), slidePhoto(audio::beatOfSceneMs(s))) << beat;
  }
}

TEST_F(SceneGlTest, TheFlashWhitensOnTheBeat) {
  // Beat 6: flash strength 1 with a full envelope covers the photo in white.
  const Pixels out = drawScene(audio::sceneMsOfBeat(6.0f));
  for (double c : meanColour(out)) EXPECT_GT(c, 250.0);
}

TEST_F(SceneGlTest, FromBeat160TheSceneIsBlack) {
  for (float beat : {160.0f, 161.5f, 163.9f}) {
    const Pixels out = drawScene(audio::sceneMsOfBeat(beat), {1, 1, 1});
    for (std::size_t i = 0; i < out.size(); i += 4) {
      ASSERT_EQ(out[i], 0) << beat;
      ASSERT_EQ(out[i + 1], 0) << beat;
      ASSERT_EQ(out[i + 2], 0) << beat;
    }
  }
}

TEST_F(SceneGlTest, TheFadeDarkensTowardsBeat160) {
  const double early = meanColour(drawScene(audio::sceneMsOfBeat(144.5f)))[0];
  const double late = meanColour(drawScene(audio::sceneMsOfBeat(158.0f)))[0];
  EXPECT_GT(early, 4.0 * late);
  EXPECT_GT(late, 0.0);
}

}  // namespace
}  // namespace quill::show
