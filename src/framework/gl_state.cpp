/*
 * Resets the fixed-function GL state each frame starts from: matrices, colour, texturing on four
 * units, blending, culling, depth and the viewport.
 */
#include "framework/gl_state.hpp"

#include "framework/glext.hpp"
#include "framework/viewport.hpp"

namespace quill::fw {

void setTextureWrap(GLenum target, GLint mode) {
  glTexParameteri(target, GL_TEXTURE_WRAP_S, mode);
  glTexParameteri(target, GL_TEXTURE_WRAP_T, mode);
  glTexParameteri(target, GL_TEXTURE_WRAP_R, mode);
}

void disableTextureTargets(std::initializer_list<GLenum> targets) {
  for (GLenum target : targets) {
    glDisable(target);
    setTextureWrap(target, GL_REPEAT);
  }
}

void resetTextureUnits() {
  for (GLenum unit = 0; unit < 4; ++unit) {
    ext::glActiveTextureARB(GL_TEXTURE0 + unit);
    // The wrap mode goes to whatever texture is bound to each target on this unit, not to the
    // target itself.
    disableTextureTargets({GL_TEXTURE_1D, GL_TEXTURE_2D, GL_TEXTURE_CUBE_MAP});
  }
}

void resetGLState() {
  glMatrixMode(GL_TEXTURE);
  glLoadIdentity();
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glColor4f(1, 1, 1, 1);
  resetTextureUnits();
  // The loop leaves unit 3 active, so unit 0 is selected again for the texture environment and
  // later binds.
  ext::glActiveTextureARB(GL_TEXTURE0);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  setWindowViewport();
}

}  // namespace quill::fw
