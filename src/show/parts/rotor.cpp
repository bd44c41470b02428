#include "show/parts/rotor.hpp"

#include <GL/gl.h>

#include "framework/glext.hpp"
#include "framework/shader.hpp"
#include "framework/texture.hpp"
#include "show/overlay.hpp"
#include "show/parts/rotor_controls.hpp"
#include "show/parts/rotor_geometry.hpp"

namespace quill::show {

void rotorPart(const std::string& photo, int sectorPairs) {
  overlay2D();
  fw::useNoProgram();
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  const fw::Tex tex = fw::findTexture(photo);
  glEnable(GL_TEXTURE_2D);
  fw::ext::glActiveTextureARB(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, tex.tex_object);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glColor3f(1.0f, 1.0f, 1.0f);

  const RotorControls k = readRotorControls();

  glBegin(GL_TRIANGLES);
  forEachRotorVertex(k, sectorPairs, [](const RotorVertex& v) {
    glTexCoord2f(v.tex.x, v.tex.y);
    glVertex2f(v.pos.x, v.pos.y);
  });
  glEnd();
  glDisable(GL_TEXTURE_2D);
}

}  // namespace quill::show
