#pragma once
// Drawing-state utilities shared by the show: the 2D overlay state every
// full-screen pass and overlay starts from, perspective set-ups for 3D layers,
// and readers of the current beat and the float noise table driven by the
// music clock. Colour setters live in overlay_colour.hpp.
#include <cstdint>
#include <vector>

namespace quill::show {

inline constexpr float perspectiveNear = 0.1f;
inline constexpr float perspectiveFar = 20.0f;
inline constexpr float defaultFieldOfView = 35.0f;
inline constexpr float noiseEntriesPerMs = 77.3f;

// Projection: orthographic x -1..1, y -0.625..0.625, z -1..1; modelview
// identity; depth test and depth writes off. Leaves modelview selected.
void overlay2D();

// Projection: frustum of the horizontal field of view (degrees) and aspect
// 1.6; modelview identity; depth writes on; depth test on with GL_LESS.
void setPerspective3D(float fieldOfView, float nearPlane, float farPlane);
void setPerspectiveFov(float fieldOfView);  // near 0.1, far 20
void setDefaultPerspective();               // 35 degrees, near 0.1, far 20

// Pure forms of the noise readers, for a given music time in milliseconds.
// The noise-table index for scene time times rate, rounded up (ceiling, not
// floor) and wrapped to 0..65535 (the low 16 bits; -1 reads 65535).
std::uint16_t noiseIndexAt(float musicMs, float entriesPerMs);
// The n indices following noiseIndexAt(musicMs, 77.3), wrapped; empty for n < 1.
std::vector<std::uint16_t> noiseRunIndices(float musicMs, int count);

// Each reads the music clock once.
float currentBeat();  // audio::clockBeat
float noiseNow();
float noiseNowAtRate(float entriesPerMs);
std::vector<float> noiseRunNow(int count);

}  // namespace quill::show
