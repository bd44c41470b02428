#include "show/parts/rotor.hpp"

#include <GL/gl.h>

#include "framework/glext.hpp"
#include "framework/shader.hpp"
#include "framework/texture.hpp"
#include "recordings/integrators.hpp"
#include "show/overlay.hpp"
#include "show/parts/rotor_geometry.hpp"
#include "show/parts/samples.hpp"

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

  RotorControls k{};
  k.delta = sampleExactly("delta", {13}, "Pattern match failure in do expression at demo:701:4-10")[0];
  const auto alma = sampleExactly("alma", {22, 21}, "Pattern match failure in do expression at demo:703:4-19");
  const float r = alma[0], u = alma[1];
  // The second call continues from the time and value the first just stored.
  k.spin = rec::integrateRate("rotspeed", r - 0.5f);
  k.wander = rec::integrateRate("rotspeed", (r - 0.5f) + 0.05f);
  k.turn = rec::integrateRate("innerrotspeed", u - 0.5f);

  glBegin(GL_TRIANGLES);
  forEachRotorVertex(k, sectorPairs, [](const RotorVertex& v) {
    glTexCoord2f(v.tex.x, v.tex.y);
    glVertex2f(v.pos.x, v.pos.y);
  });
  glEnd();
  glDisable(GL_TEXTURE_2D);
}

}  // namespace quill::show
