#pragma once
// The scrolling band layer: "bended.png" on a full-screen quad that scrolls
// left by one texture width every 25 s, drawn through "vhs1" with a line
// texture that bends and tints twenty drifting bands of rows. The show's
// timeline does not place it, and start-up does not register "bended.png".
#include "show/postprocess_geometry.hpp"

namespace quill::show {

inline constexpr float bendedScrollMs = 25000.0f;  // one texture width

// Corners at +-1; horizontal texture coordinate from t / 25000 on the left to
// one more on the right, vertical 0.9 at the bottom edge to -0.1 at the top.
Quad bendedQuadVertices(float t);

// Draws the layer at scene time t (ms). Needs "bended.png" registered (else
// "texture 'bended.png' not found!") and the caller's 2D set-up. Leaves unit 0
// active, 2D texturing off, "bended.png" bound with nearest filtering, the
// line texture on unit 1 and program 0.
void bendedLayer(float t);

}  // namespace quill::show
