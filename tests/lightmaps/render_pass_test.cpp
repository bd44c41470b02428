// The render-to-texture pass's whole GL call sequence, recorded: the set-up,
// the drawing action, each film in its order, and the restoring steps.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "audio/fake_audio.hpp"
#include "framework/texture.hpp"
#include "lightmaps/render_pass.hpp"
#include "noise_fixture.hpp"
#include "render_pass_calls.hpp"
#include "state/cells.hpp"
#include "util/errors.hpp"

namespace quill::lightmaps {
namespace {

using test::Call;
using test::noiseTexture;
using test::PassCase;
using test::PassNames;
using test::RecordingGl;
using test::appendNoiseFilm;
using test::appendRestore;
using test::passCalls;
using test::passCases;
using test::setUpAndDraw;

// The names the cells hold here; nothing creates them.
constexpr PassNames names{5, 11, 12, noiseTexture, 42};
constexpr std::array<GLint, 4> callersViewport{3, 5, 800, 600};
// The clock before the drawing action and the one it leaves behind, which the
// films use.
constexpr float sceneMsBeforeDraw = 0.0f;
constexpr float sceneMsAfterDraw = 1234.0f;

class RenderPassCalls : public ::testing::Test {
 protected:
  void SetUp() override {
    test::fillNoiseOnce();
    clock = &audio::useFakeAudio();
    clock->setSceneMs(sceneMsBeforeDraw);
    state::framebufferVar().write(names.framebuffer);
    state::lightmapTextureVars()[0].write(names.firstTarget);
    state::lightmapTextureVars()[1].write(names.secondTarget);
    state::noiseTextureVar().write(names.noise);
    fw::textureRegistry().write({{"halfgrey", fw::Tex{names.overlay, {2, 1}}}});
    gl.reportedViewport = callersViewport;
  }

  // The pass with a drawing action that marks its place in the calls and
  // moves the clock on.
  void run(const PassCase& c) {
    renderLightmapTexture(
        c.noiseLevel, c.second, c.overlay,
        [this] {
          gl.begin(GL_POINTS);
          gl.end();
          clock->setSceneMs(sceneMsAfterDraw);
        },
        gl);
  }

  audio::FakeAudio* clock = nullptr;
  RecordingGl gl;
};

TEST_F(RenderPassCalls, TheWholeSequenceWithAndWithoutEachFilm) {
  for (const PassCase& c : passCases()) {
    gl.calls.clear();
    gl.loadedMatrices.clear();
    clock->setSceneMs(sceneMsBeforeDraw);
    run(c);
    EXPECT_EQ(gl.calls, passCalls(names, c, sceneMsAfterDraw, callersViewport)) << c.what;
    Mat4 unitOrtho(1.0f);
    unitOrtho[2][2] = -1.0f;
    ASSERT_EQ(gl.loadedMatrices.size(), 1u) << c.what;
    EXPECT_EQ(gl.loadedMatrices[0], unitOrtho) << c.what;
  }
}

TEST_F(RenderPassCalls, ANoiseLevelNotAboveZeroNeitherReadsTheNoiseNorBlends) {
  state::noiseTextureVar().clear();  // a read would throw
  for (float level : {0.0f, -0.5f, std::numeric_limits<float>::quiet_NaN()}) {
    gl.calls.clear();
    run({"off", level, std::nullopt, false});
    std::vector<Call> want = setUpAndDraw(names, false);
    appendRestore(want, callersViewport);
    EXPECT_EQ(gl.calls, want) << level;
  }
}

TEST_F(RenderPassCalls, AnUnregisteredOverlayFailsBeforeTheFilmAndTheRestoringSteps) {
  try {
    run({"unknown overlay", 0.5f, "nothing.png", false});
    FAIL() << "no error";
  } catch (const IoError& e) {
    EXPECT_STREQ(e.what(), "texture 'nothing.png' not found!");
  }
  std::vector<Call> want = setUpAndDraw(names, false);
  appendNoiseFilm(want, names.noise, 0.5f, sceneMsAfterDraw);
  EXPECT_EQ(gl.calls, want);
}

}  // namespace
}  // namespace quill::lightmaps
