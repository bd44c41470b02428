/*
 * Sets projection, modelview and depth state for 2D overlays and for 3D perspective layers, each
 * ending with an identity modelview selected.
 */
#include "show/draw_state.hpp"

#include <GL/gl.h>

#include "framework/projection.hpp"

namespace quill::show {

void overlay2D() {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  fw::withProjectionMatrix(fw::setOrtho);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  // Depth writes and the test are switched as a pair, so a 3D layer drawn after an overlay must
  // call a perspective set-up to get both back.
  glDepthMask(GL_FALSE);
  glDisable(GL_DEPTH_TEST);
}

void setPerspective3D(float fieldOfView, float nearPlane, float farPlane) {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  fw::setPerspective(fieldOfView, nearPlane, farPlane);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glDepthMask(GL_TRUE);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
}

void setPerspectiveFov(float fieldOfView) {
  setPerspective3D(fieldOfView, perspectiveNear, perspectiveFar);
}

void setDefaultPerspective() {
  setPerspective3D(defaultFieldOfView, perspectiveNear, perspectiveFar);
}

}  // namespace quill::show
