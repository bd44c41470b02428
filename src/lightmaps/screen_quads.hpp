#pragma once
// Textured quads over the whole [-1, 1] square: the noise texture at a
// clock-driven random offset, and a texture shifted by a wrap-around offset.
#include <GL/gl.h>

#include <string>

#include "lightmaps/immediate.hpp"
#include "util/vec.hpp"

namespace quill::lightmaps {

// One quad, corners lower-left, upper-left, upper-right, lower-right, with the
// texture window of origin (s0, t0) and span d: s grows to the right, t
// downwards on the screen.
void emitTexturedQuad(Immediate& gl, Vec2 origin, float span);

// (v[roundToInt(s + 333)], v[roundToInt(3.7 s + 517)]) for scene time s in ms:
// the noise texture's origin, jumping about every millisecond.
Vec2 noiseOrigin(float sceneMs);

// The noise texture tinted by colour * brightness, 4 (1 - zoom) repeats at
// the clock's noise origin; blending off afterwards, texturing left on.
void drawNoiseQuad(Vec3 colour, float zoom, float brightness, Immediate& gl = immediateGl());
void drawWhiteNoiseQuad(float zoom, float brightness, Immediate& gl = immediateGl());

// The texture once over the square, shifted by the fractional parts of
// (u, v); texturing off afterwards.
void drawScrolledTexture(GLuint texture, float u, float v, Immediate& gl = immediateGl());
void drawScrolledTextureV(GLuint texture, Vec2 offset, Immediate& gl = immediateGl());
// The colour is set before the name is looked up ("texture '<name>' not
// found!" draws nothing).
void drawTintedNamedTexture(float r, float g, float b, const std::string& name, float u, float v,
                            Immediate& gl = immediateGl());
void drawTintedNamedTextureV(Vec3 colour, const std::string& name, Vec2 offset, Immediate& gl = immediateGl());
void drawWhiteNamedTextureV(const std::string& name, Vec2 offset, Immediate& gl = immediateGl());

}  // namespace quill::lightmaps
