#pragma once
// The full-screen quads of the chain, the passes and the overlays as data, so
// that their corners and texture coordinates can be checked without a context.
#include <array>
#include <span>

#include "util/vec.hpp"

namespace quill::show {

// One vertex: its texture coordinate (s, t) and its position (x, y).
struct QuadVertex {
  float s;
  float t;
  float x;
  float y;
  bool operator==(const QuadVertex&) const = default;
};

using Quad = std::array<QuadVertex, 4>;

// Corners at +-1, texture coordinates 0..1 the right way up.
inline constexpr Quad fullscreenQuadVertices{{
    {0.0f, 1.0f, -1.0f, 1.0f},
    {1.0f, 1.0f, 1.0f, 1.0f},
    {1.0f, 0.0f, 1.0f, -1.0f},
    {0.0f, 0.0f, -1.0f, -1.0f},
}};

// The full-screen quad with its texture coordinates inset by the margins.
Quad letterboxQuadVertices(Vec2 margins);

// glTexCoord2f then glVertex2f for each vertex; the caller encloses them in
// glBegin(GL_QUADS) ... glEnd.
void emitTexturedVertices(std::span<const QuadVertex> vertices);

}  // namespace quill::show
