#pragma once
// Projection matrices for the 16:10 design aspect. The set* helpers multiply
// the current matrix; withProjection / inProjection start from the identity.
#include <utility>

#include <GL/gl.h>

namespace quill::fw {

struct FrustumBounds {
  double left, right, bottom, top, nearPlane, farPlane;
};

// Bounds for a horizontal (or vertical) field of view in degrees.
FrustumBounds perspectiveBounds(float fovDegrees, float nearPlane, float farPlane);
FrustumBounds perspectiveVerticalBounds(float fovDegrees, float nearPlane, float farPlane);

void setOrtho();
void setOrthoWide();
void setPerspective(float fovDegrees, float nearPlane, float farPlane);
void setPerspectiveVertical(float fovDegrees, float nearPlane, float farPlane);
void setPerspectiveRange(float fovDegrees, std::pair<float, float> nearFar);
void setPerspectiveVerticalRange(float fovDegrees, std::pair<float, float> nearFar);

// Identity projection, the action, then an identity modelview (current).
template <class F>
void withProjection(F&& action) {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  std::forward<F>(action)();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

template <class F>
void withProjectionMatrix(F&& action) {
  withProjection(std::forward<F>(action));
}

// Identity projection, then the action; the projection matrix stays current.
template <class F>
void inProjection(F&& action) {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  std::forward<F>(action)();
}

void ortho2D();
void orthoWide2D();
void projectOrtho();
void projectOrthoWide();

}  // namespace quill::fw
