#pragma once
// The fixed GL state every frame starts from, and texture wrap modes.
#include <GL/gl.h>

#include <initializer_list>

namespace quill::fw {

// Wrap mode on S, T and R of the texture bound to target on the active unit.
void setTextureWrap(GLenum target, GLint mode);
// Each target in turn: disabled, its bound texture set to GL_REPEAT.
void disableTextureTargets(std::initializer_list<GLenum> targets);
// Units 0..3: 1D, 2D and cube-map texturing off, wrap GL_REPEAT.
void resetTextureUnits();
// Identity matrices, white, no texturing, unit 0 with GL_MODULATE, no
// blending or culling, depth test GL_LESS with writes, centred design
// viewport without scissor.
void resetGLState();

}  // namespace quill::fw
