#pragma once
// A quad over the 2D overlay area (-1..1 on both axes) showing a rectangular
// window of a named texture, given by its centre offset and size in texture
// coordinates. Projection, colour and blending are the caller's.
#include <string>

#include "show/postprocess_geometry.hpp"
#include "util/vec.hpp"

namespace quill::show {

// The window's centre lies at (0.5 + cx, 0.5 + cy); a negative height turns
// the picture upside down.
Quad texturedQuadVertices(float cx, float cy, float w, float h);

// Binds the registered texture (fails with "texture '<name>' not found!"),
// draws the quad with 2D texturing on and switches 2D texturing off again.
void drawTexturedQuad(const std::string& name, float cx, float cy, float w, float h);
void drawTexturedQuad(const std::string& name, Vec2 centre, Vec2 size);

}  // namespace quill::show
