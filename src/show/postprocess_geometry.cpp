/*
 * Turns the letterbox quad into data and sends any list of quad vertices to GL as
 * texture-coordinate/vertex pairs.
 */
#include "show/postprocess_geometry.hpp"

#include <GL/gl.h>

namespace quill::show {

Quad letterboxQuadVertices(Vec2 margins) {
  const float mx = margins.x;
  const float my = margins.y;
  // Same corner order as fullscreenQuadVertices; margins (0, 0) give exactly that quad, and mx =
  // 0.1 gives s from 0.1 to 0.9.
  return {{
      {mx, 1.0f - my, -1.0f, 1.0f},
      {1.0f - mx, 1.0f - my, 1.0f, 1.0f},
      {1.0f - mx, my, 1.0f, -1.0f},
      {mx, my, -1.0f, -1.0f},
  }};
}

void emitTexturedVertices(std::span<const QuadVertex> vertices) {
  for (const QuadVertex& v : vertices) {
    glTexCoord2f(v.s, v.t);
    glVertex2f(v.x, v.y);
  }
}

}  // namespace quill::show
