/*
 * Sets up and emits the kaleidoscope. setUpRotorDrawing leaves GL in 2D with no program, depth
 * test and blending off, and the photo bound with linear filtering on unit 0. emitRotorVertex
 * sends one texture coordinate and one position, and rotorPart forwards an int count to the
 * template.
 */
#include "show/parts/rotor.hpp"

#include "framework/glext.hpp"
#include "framework/shader.hpp"
#include "framework/texture.hpp"
#include "show/draw_state.hpp"

namespace quill::show {

void rotorPart(const std::string& photo, int sectorPairs) { rotorPartB(photo, sectorPairs); }

void setUpRotorDrawing(const std::string& photo) {
  overlay2D();
  fw::useNoProgram();
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  // The photo lookup follows the state changes above, so a missing photo fails with that state
  // already set but nothing drawn.
  const fw::Tex tex = fw::findTexture(photo);
  glEnable(GL_TEXTURE_2D);
  fw::ext::glActiveTextureARB(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, tex.tex_object);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glColor3f(1.0f, 1.0f, 1.0f);
}

void emitRotorVertex(const RotorVertex& v) {
  glTexCoord2f(v.tex.x, v.tex.y);
  glVertex2f(v.pos.x, v.pos.y);
}

}  // namespace quill::show
