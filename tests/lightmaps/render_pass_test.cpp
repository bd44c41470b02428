// The render-to-texture pass's whole GL call sequence, recorded: the set-up,
// the drawing action, each film in its order, and the restoring steps.
#include <GL/gl.h>
#include <GL/glext.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "audio/fake_audio.hpp"
#include "framework/texture.hpp"
#include "lightmaps/render_pass.hpp"
#include "noise_fixture.hpp"
#include "recording_gl.hpp"
#include "state/cells.hpp"
#include "util/errors.hpp"

namespace quill::lightmaps {
namespace {

using test::Call;
using test::noiseTexture;
using test::Op;
using test::RecordingGl;
using test::v;

constexpr GLuint framebuffer = 5;
constexpr GLuint firstTarget = 11;
constexpr GLuint secondTarget = 12;
constexpr GLuint overlayTexture = 42;
// The clock before the drawing action and the one it leaves behind, which the
// films use.
constexpr float sceneMsBeforeDraw = 0.0f;
constexpr float sceneMsAfterDraw = 1234.0f;

struct PassCase {
  const char* what;
  float noiseLevel;
  std::optional<std::string> overlay;
  bool second;
};

void appendQuad(std::vector<Call>& calls, float s0, float t0, float span) {
  calls.push_back({Op::Begin, {GL_QUADS}});
  const float corners[4][4] = {{s0, t0 + span, -1, -1}, {s0, t0, -1, 1}, {s0 + span, t0, 1, 1}, {s0 + span, t0 + span, 1, -1}};
  for (const auto& c : corners) {
    calls.push_back({Op::TexCoord, {c[0], c[1]}});
    calls.push_back({Op::Vertex, {c[2], c[3]}});
  }
  calls.push_back({Op::End, {}});
}

// Steps 1 to 17, with the drawing action's own marker quad.
std::vector<Call> setUpAndDraw(bool second) {
  return {
      {Op::Disable, {GL_CULL_FACE}},
      {Op::GetViewport, {}},
      {Op::Viewport, {0, 0, 1024, 1024}},
      {Op::Disable, {GL_DEPTH_TEST}},
      {Op::MatrixMode, {GL_PROJECTION}},
      {Op::LoadMatrix, {1, 1, -1, 1}},
      {Op::MatrixMode, {GL_MODELVIEW}},
      {Op::LoadIdentity, {}},
      {Op::BindFramebuffer, {framebuffer}},
      {Op::FramebufferTexture, {GL_COLOR_ATTACHMENT0_EXT, GL_TEXTURE_2D, double(second ? secondTarget : firstTarget), 0}},
      {Op::FramebufferRenderbuffer, {GL_DEPTH_ATTACHMENT_EXT, GL_RENDERBUFFER_EXT, 0}},
      {Op::UseNoProgram, {}},
      {Op::Clear, {GL_COLOR_BUFFER_BIT}},
      {Op::Color3, {1, 1, 1}},
      {Op::Begin, {GL_POINTS}},
      {Op::End, {}},
      {Op::UseNoProgram, {}},
  };
}

// Step 18: texture first, then additive blending, four repeats at the noise
// origin of the scene time.
void appendNoiseFilm(std::vector<Call>& calls, float level, float s) {
  calls.push_back({Op::Enable, {GL_TEXTURE_2D}});
  calls.push_back({Op::Bind, {noiseTexture}});
  calls.push_back({Op::Enable, {GL_BLEND}});
  calls.push_back({Op::BlendFunc, {GL_ONE, GL_ONE}});
  calls.push_back({Op::Color3, {level, level, level}});
  appendQuad(calls, v(std::lrint(s + 333.0f)), v(std::lrint(3.7f * s + 517.0f)), 4.0f);
  calls.push_back({Op::Disable, {GL_BLEND}});
}

// Step 19: texture first, then the reverse-subtract blend; one repeat at the
// drifting origin; blending off and the equation back to add at the end.
void appendDarkeningFilm(std::vector<Call>& calls, float s) {
  const float u = 0.0001f * s, w = 0.3f - 0.00017f * s;
  calls.push_back({Op::Enable, {GL_TEXTURE_2D}});
  calls.push_back({Op::Bind, {overlayTexture}});
  calls.push_back({Op::Enable, {GL_BLEND}});
  calls.push_back({Op::Color4, {1, 1, 1, 1}});
  calls.push_back({Op::BlendEquation, {GL_FUNC_REVERSE_SUBTRACT_EXT}});
  calls.push_back({Op::BlendFunc, {GL_ONE_MINUS_SRC_COLOR, GL_ONE}});
  appendQuad(calls, u - std::floor(u), w - std::floor(w), 1.0f);
  calls.push_back({Op::Disable, {GL_BLEND}});
  calls.push_back({Op::BlendEquation, {GL_FUNC_ADD_EXT}});
}

// Steps 20 to 23: texturing off once, the caller's viewport and the window back.
void appendRestore(std::vector<Call>& calls, const std::array<GLint, 4>& viewport) {
  calls.push_back({Op::Disable, {GL_TEXTURE_2D}});
  calls.push_back({Op::Viewport, {double(viewport[0]), double(viewport[1]), double(viewport[2]), double(viewport[3])}});
  calls.push_back({Op::BindFramebuffer, {0}});
  calls.push_back({Op::Enable, {GL_DEPTH_TEST}});
  calls.push_back({Op::DepthFunc, {GL_LESS}});
}

class RenderPassCalls : public ::testing::Test {
 protected:
  void SetUp() override {
    test::fillNoiseOnce();
    clock = &audio::useFakeAudio();
    clock->setSceneMs(sceneMsBeforeDraw);
    state::framebufferVar().write(framebuffer);
    state::lightmapTextureVars()[0].write(firstTarget);
    state::lightmapTextureVars()[1].write(secondTarget);
    state::noiseTextureVar().write(noiseTexture);
    fw::textureRegistry().write({{"halfgrey", fw::Tex{overlayTexture, {2, 1}}}});
    gl.reportedViewport = {3, 5, 800, 600};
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
  const PassCase cases[] = {
      {"no film", 0.0f, std::nullopt, false},
      {"noise film", 0.5f, std::nullopt, false},
      {"darkening film", 0.0f, "halfgrey", false},
      {"both films, second target", 0.25f, "halfgrey", true},
  };
  for (const PassCase& c : cases) {
    gl.calls.clear();
    gl.loadedMatrices.clear();
    clock->setSceneMs(sceneMsBeforeDraw);
    run(c);
    std::vector<Call> want = setUpAndDraw(c.second);
    if (c.noiseLevel > 0.0f) appendNoiseFilm(want, c.noiseLevel, sceneMsAfterDraw);
    if (c.overlay) appendDarkeningFilm(want, sceneMsAfterDraw);
    appendRestore(want, {3, 5, 800, 600});
    EXPECT_EQ(gl.calls, want) << c.what;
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
    std::vector<Call> want = setUpAndDraw(false);
    appendRestore(want, {3, 5, 800, 600});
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
  std::vector<Call> want = setUpAndDraw(false);
  appendNoiseFilm(want, 0.5f, sceneMsAfterDraw);
  EXPECT_EQ(gl.calls, want);
}

}  // namespace
}  // namespace quill::lightmaps
