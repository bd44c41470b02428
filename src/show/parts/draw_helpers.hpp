#pragma once
// Small immediate-mode pieces shared by the full-screen passes and overlays:
// the two full-screen quads, a matrix reset, a random jitter vector and the
// loop-range marker.
#include <array>
#include <utility>

#include "show/postprocess_geometry.hpp"
#include "util/vec.hpp"

namespace quill::show {

// Texture mapped upside down: t = 1 along the bottom edge, 0 along the top.
inline constexpr Quad flippedQuadVertices{{
    {0.0f, 1.0f, -1.0f, -1.0f},
    {0.0f, 0.0f, -1.0f, 1.0f},
    {1.0f, 0.0f, 1.0f, 1.0f},
    {1.0f, 1.0f, 1.0f, -1.0f},
}};

inline constexpr std::array<std::pair<float, float>, 4> plainQuadVertices{{
    {-1.0f, -1.0f},
    {-1.0f, 1.0f},
    {1.0f, 1.0f},
    {1.0f, -1.0f},
}};

// Four vertices, to be enclosed in the caller's glBegin(GL_QUADS) ... glEnd.
void flippedQuad();  // each as glTexCoord2f then glVertex2f
void plainQuad();    // glVertex2f only
// glBegin(GL_QUADS), plainQuad, glEnd.
void drawPlainQuad();
// Modelview then projection reset to identity; projection stays selected.
void resetMatrices();

// Four components drawn from [-1, 1], each scaled by 0.003, from generalRandom.
Vec4 jitterVec4();

// The loop-range marker: a red disc near the upper right of the 2D box.
inline constexpr float markerCentreX = 0.75f;
inline constexpr float markerCentreY = 0.45f;
inline constexpr float markerRadius = 0.065f;
// The centre, then 33 rim points counter-clockwise from angle 0 (the last
// closes the circle).
std::array<std::pair<float, float>, 34> markerFanVertices();
// Whether the marker shows at this music time for this flag and (from, to) range.
bool loopMarkerShown(bool loopFlag, std::pair<float, float> playRange, float musicMs);
// Reads the clock, the loop flag and the play range; draws the disc when shown
// (2D state, no program, colour red). Otherwise changes nothing.
void loopRangeMarker();

}  // namespace quill::show
