/*
 * Draws a full-screen layer that adds a rotated, grey-tinted window of a texture onto the picture.
 * The two parts differ only in their constants and failure texts. Each call samples the rate and
 * shape recordings and turns the centred rate into an angle through the layer's integrator. It
 * derives the quad and the grey from these, then draws with blending ONE, ONE.
 */
#include "show/parts/additive_layers.hpp"

#include <GL/gl.h>

#include <string>

#include "framework/shader.hpp"
#include "framework/texture.hpp"
#include "recordings/integrators.hpp"
#include "show/draw_state.hpp"
#include "show/parts/pass_values.hpp"
#include "show/parts/samples.hpp"
#include "show/parts/window_quad.hpp"

namespace quill::show {

namespace {

void additiveLayer(const LayerConstants& layer, const std::string& rateFailure, const std::string& shapeFailure) {
  fw::useNoProgram();
  overlay2D();
  glEnable(GL_BLEND);
  const fw::Tex tex = fw::findTexture(layer.texture);
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, tex.tex_object);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

  const float m = sampleExactly(layer.rateRecording, {22}, rateFailure)[0];
  const auto shape = sampleExactly(layer.shape, shapeFailure);
  // Subtracting 0.5 centres the recorded value, so readings above and below 0.5 enter the
  // integrator with opposite signs.
  const double angle = rec::integrateRate(layer.integrator, m - 0.5f);
  const LayerValues v = layerValues(layer, angle, shape[0], shape[1]);

  // Left in the modelview matrix: the next step loads its own matrices.
  glRotatef(v.rotationDegrees, 0.0f, 0.0f, 1.0f);
  glColor3f(v.grey, v.grey, v.grey);
  glBlendFunc(GL_ONE, GL_ONE);
  drawTexturedQuad(layer.texture, v.cx, v.cy, v.w, v.h);
  // Blending goes off again so later steps start unblended.
  glDisable(GL_BLEND);
}

}  // namespace

void szinesforgoPart() {
  additiveLayer(szinesforgoConstants, "Pattern match failure in do expression at demo:834:2-8",
                "Pattern match failure in do expression at demo:835:2-14");
}

void szinesforgo2Part() {
  additiveLayer(szinesforgo2Constants, "Pattern match failure in do expression at demo:867:2-8",
                "Pattern match failure in do expression at demo:868:2-14");
}

}  // namespace quill::show
