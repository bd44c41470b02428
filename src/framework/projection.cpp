/*
 * Turns a field of view into frustum bounds fitted to designAspect() and loads them with
 * glFrustum, or sets orthographic views fitted the same way. Perspective enables depth testing and
 * the orthographic setters disable it, so whichever ran last decides.
 */
#include "framework/projection.hpp"

#include <cmath>

#include "framework/design_aspect.hpp"

namespace quill::fw {
namespace {

constexpr float degreesToRadians = 0.017453292f;

double halfTangent(float fovDegrees) {
  return std::tan(static_cast<double>(fovDegrees) * 0.5 * static_cast<double>(degreesToRadians));
}

void frustum(const FrustumBounds& b) {
  glFrustum(b.left, b.right, b.bottom, b.top, b.nearPlane, b.farPlane);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
}

}  // namespace

// Horizontal field of view: right = near * tan(fov/2) and top = right / aspect. For fov 90, near 1
// and an aspect of 1.6, this gives right of about 1 and top of 0.625.
FrustumBounds perspectiveBounds(float fovDegrees, float nearPlane, float farPlane) {
  const double n = nearPlane;
  const double right = n * halfTangent(fovDegrees);
  const double top = right / designAspect();
  return {-right, right, -top, top, n, farPlane};
}

FrustumBounds perspectiveVerticalBounds(float fovDegrees, float nearPlane, float farPlane) {
  const double n = nearPlane;
  const double top = n * halfTangent(fovDegrees);
  const double right = top * designAspect();
  return {-right, right, -top, top, n, farPlane};
}

void setOrtho() {
  // Width spans -1..1 and height ±1/aspect, so one unit has the same length on both axes.
  // setOrthoWide instead fixes the height at ±1 and widens x to ±aspect.
  glOrtho(-1.0, 1.0, -1.0 / designAspect(), 1.0 / designAspect(), -1.0, 1.0);
  glDisable(GL_DEPTH_TEST);
}

void setOrthoWide() {
  glOrtho(-designAspect(), designAspect(), -1.0, 1.0, -1.0, 1.0);
  glDisable(GL_DEPTH_TEST);
}

void setPerspective(float fovDegrees, float nearPlane, float farPlane) {
  frustum(perspectiveBounds(fovDegrees, nearPlane, farPlane));
}

void setPerspectiveVertical(float fovDegrees, float nearPlane, float farPlane) {
  frustum(perspectiveVerticalBounds(fovDegrees, nearPlane, farPlane));
}

void setPerspectiveRange(float fovDegrees, std::pair<float, float> nearFar) {
  setPerspective(fovDegrees, nearFar.first, nearFar.second);
}

void setPerspectiveVerticalRange(float fovDegrees, std::pair<float, float> nearFar) {
  setPerspectiveVertical(fovDegrees, nearFar.first, nearFar.second);
}

void ortho2D() { withProjection(setOrtho); }
void orthoWide2D() { withProjection(setOrthoWide); }
void projectOrtho() { inProjection(setOrtho); }
void projectOrthoWide() { inProjection(setOrthoWide); }

}  // namespace quill::fw
