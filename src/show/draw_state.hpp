#pragma once
// Drawing-state utilities shared by the show: the 2D overlay state every
// full-screen pass and overlay starts from, and perspective set-ups for 3D
// layers. Colour setters live in overlay_colour.hpp, the beat and noise
// readers in clock_readers.hpp.

namespace quill::show {

inline constexpr float perspectiveNear = 0.1f;
inline constexpr float perspectiveFar = 20.0f;
inline constexpr float defaultFieldOfView = 35.0f;

// Projection: orthographic x -1..1, y -0.625..0.625, z -1..1; modelview
// identity; depth test and depth writes off. Leaves modelview selected.
void overlay2D();

// Projection: frustum of the horizontal field of view (degrees) and aspect
// 1.6; modelview identity; depth writes on; depth test on with GL_LESS.
void setPerspective3D(float fieldOfView, float nearPlane, float farPlane);
void setPerspectiveFov(float fieldOfView);  // near 0.1, far 20
void setDefaultPerspective();               // 35 degrees, near 0.1, far 20

}  // namespace quill::show
