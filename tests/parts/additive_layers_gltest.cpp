/*
 * Runs the additive layer parts in a real GL context over a view cleared to mid grey and checks
 * that they never darken a byte. A layer whose grey is clearly above zero must brighten a good
 * share of the view, and a layer with zero grey must brighten nothing. Each part must also leave
 * blending and texturing off, no program in use, the layer's texture bound with nearest
 * magnification, and the current colour's red set to that grey. The layer's rotation is checked
 * against the modelview matrix after the integrator has run.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "../common/assets_gl_context.hpp"
#include "framework/gl_state.hpp"
#include "show/parts/additive_layers.hpp"
#include "show/parts/pass_values.hpp"

namespace quill::show {
namespace {

using namespace quill::test;

class LayersGlTest : public ShowClockGlTest {
 protected:
  Pixels background_;

  // GL state is reset before every test, and the grey clear lets a darkening pass show up as well
  // as a brightening one.
  void SetUp() override {
    ShowClockGlTest::SetUp();
    fw::resetGLState();
    glViewport(0, 0, viewWidth, viewHeight);
    glClearColor(0.25f, 0.25f, 0.25f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Every pixel of the run is compared against this snapshot.
    background_ = readView();
  }

  // The layer only ever adds; it adds something exactly when its grey is above 0.
  void expectAdditive(const LayerConstants& layer, void (*part)(), float sceneMs) {
    atScene(sceneMs);
    part();
    // The second of tracks 12 and 13 feeds layerValues, which gives the grey the current colour is
    // checked against.
    const float c = rec::sampleTracks(layer.shape.recording, {12, 13})[1];
    const float grey = layerValues(layer, 0.0, 0.0f, c).grey;
    const Pixels out = readView();
    // This counts bytes rather than pixels, as does the out.size() / 16 threshold below.
    std::size_t brighter = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
      ASSERT_GE(out[i], background_[i]) << i;
      if (out[i] > background_[i]) ++brighter;
    }
    // A grey between 0 and 0.02 is left unchecked, because it may be too faint to change a byte.
    if (grey > 0.02f) {
      // The patterns are light on black: they add where they are lit.
      EXPECT_GT(brighter, out.size() / 16) << layer.texture;
    } else if (grey == 0.0f) {
      EXPECT_EQ(brighter, 0u) << layer.texture;
    }
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_EQ(fw::currentProgramName(), std::nullopt);
    GLint bound = 0, filter = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &filter);
    EXPECT_EQ(static_cast<GLuint>(bound), fw::findTexture(layer.texture).tex_object);
    EXPECT_EQ(filter, GL_NEAREST);
    float colour[4] = {};
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_FLOAT_EQ(colour[0], grey);
  }
};

TEST_F(LayersGlTest, SzinesforgoAddsItsTurningWindow) {
  expectAdditive(szinesforgoConstants, szinesforgoPart, 30000.0f);
}

TEST_F(LayersGlTest, Szinesforgo2AddsItsTurningWindow) {
  expectAdditive(szinesforgo2Constants, szinesforgo2Part, 50000.0f);
}

TEST_F(LayersGlTest, TheLayerTurnsWithItsIntegrator) {
  // No "mu1" recording: rate -0.5, so the value at scene time s is 0.0005 s.
  atScene(20000.0f);
  szinesforgoPart();
  EXPECT_DOUBLE_EQ(rec::rateIntegralsVar().read().at("szinesforgo").value, 10.0);
  float modelview[16] = {};
  glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
  const float degrees = layerValues(szinesforgoConstants, 10.0, 0.0f, 0.0f).rotationDegrees;
  // With the modelview starting at identity, its first column holds the cosine and sine of the
  // turn about z.
  EXPECT_NEAR(modelview[0], std::cos(glm::radians(degrees)), 1e-5f);
  EXPECT_NEAR(modelview[1], std::sin(glm::radians(degrees)), 1e-5f);
}

}  // namespace
}  // namespace quill::show
