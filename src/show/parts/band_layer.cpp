/*
 * Draws the scrolling band picture for one frame. It draws twenty fresh band offsets and one
 * random-walk step per design-resolution row from the shared generator. It turns these, with the
 * fixed band lines, into row values for the line texture, then emits the quad whose texture
 * coordinates scroll with t.
 */
#include "show/parts/band_layer.hpp"

#include <GL/gl.h>

#include <array>
#include <vector>

#include "framework/shader.hpp"
#include "framework/texture.hpp"
#include "framework/viewport.hpp"
#include "show/parts/band_rows.hpp"
#include "show/parts/bands.hpp"
#include "show/parts/draw_helpers.hpp"
#include "show/parts/line_texture.hpp"
#include "show/support.hpp"

namespace quill::show {

Quad bendedQuadVertices(float t) {
  // At t = 12500, u0 = 0.5, so the horizontal coordinates run from 0.5 to 1.5 across the screen.
  const float u0 = t / bendedScrollMs;
  return {{
      {u0, 0.9f, -1.0f, -1.0f},
      {u0, -0.1f, -1.0f, 1.0f},
      {1.0f + u0, -0.1f, 1.0f, 1.0f},
      {1.0f + u0, 0.9f, 1.0f, -1.0f},
  }};
}

void bendedLayer(float t) {
  const GLuint picture = fw::findTexture(names::bendedTexture).tex_object;
  glEnable(GL_TEXTURE_2D);
  setBinding2D(picture);
  setFilter2D({GL_NEAREST, GL_NEAREST});
  const int h = fw::designResolution<int>().height;

  std::array<BandJitter, bandCount> jitters{};
  for (BandJitter& j : jitters) j = randomBandJitter();
  std::vector<Vec4> steps;
  // A negative height gives no steps, and so no rows reach the line texture.
  if (h >= 0) {
    steps.reserve(static_cast<std::size_t>(h));
    for (int i = 0; i < h; ++i) steps.push_back(jitterVec4());
  }
  // The lines come after this frame's draws: on the first frame they are drawn here.
  fillLineTexture(bendRowColours(t, bandLines(), jitters, steps, h));

  glBegin(GL_QUADS);
  emitTexturedVertices(bendedQuadVertices(t));
  glEnd();
  glDisable(GL_TEXTURE_2D);
  fw::useNoProgram();
}

}  // namespace quill::show
