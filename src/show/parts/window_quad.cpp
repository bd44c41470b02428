/*
 * Draws a rectangular window of a named texture over the whole -1..1 overlay area:
 * texturedQuadVertices turns the window's centre offset and size into corner texture coordinates,
 * and drawTexturedQuad binds the texture and emits that geometry.
 */
#include "show/parts/window_quad.hpp"

#include <GL/gl.h>

#include "framework/texture.hpp"

namespace quill::show {

Quad texturedQuadVertices(float cx, float cy, float w, float h) {
  // Example: cx = 0.1 and w = 0.2 give s0 = 0.5 and s1 = 0.7; t0 lies on the top edge (y = 1) and
  // t1 on the bottom edge, so a negative h swaps them.
  const float s0 = 0.5f + (cx - 0.5f * w);
  const float s1 = 0.5f + (cx + 0.5f * w);
  const float t0 = 0.5f + (cy - 0.5f * h);
  const float t1 = 0.5f + (cy + 0.5f * h);
  return {{
      {s0, t0, -1.0f, 1.0f},
      {s0, t1, -1.0f, -1.0f},
      {s1, t1, 1.0f, -1.0f},
      {s1, t0, 1.0f, 1.0f},
  }};
}

void drawTexturedQuad(const std::string& name, float cx, float cy, float w, float h) {
  const GLuint texture = fw::findTexture(name).tex_object;
  glBindTexture(GL_TEXTURE_2D, texture);
  glEnable(GL_TEXTURE_2D);
  glBegin(GL_QUADS);
  emitTexturedVertices(texturedQuadVertices(cx, cy, w, h));
  glEnd();
  // Only texturing is switched off; the texture stays bound.
  glDisable(GL_TEXTURE_2D);
}

void drawTexturedQuad(const std::string& name, Vec2 centre, Vec2 size) {
  drawTexturedQuad(name, centre.x, centre.y, size.x, size.y);
}

}  // namespace quill::show
