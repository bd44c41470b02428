#pragma once
// The GL commands the generator's drawers and its render-to-texture pass
// issue. They go through this interface so that a test can record the exact
// command sequence without a display; immediateGl() sends them to OpenGL.
#include <GL/gl.h>

#include <array>

#include "util/vec.hpp"

namespace quill::lightmaps {

class Immediate {
 public:
  virtual ~Immediate() = default;
  virtual void begin(GLenum mode) = 0;
  virtual void end() = 0;
  virtual void color3(float r, float g, float b) = 0;
  virtual void color4(float r, float g, float b, float a) = 0;
  virtual void vertex2(float x, float y) = 0;
  virtual void texCoord2(float s, float t) = 0;
  virtual void enable(GLenum cap) = 0;
  virtual void disable(GLenum cap) = 0;
  virtual void blendFunc(GLenum source, GLenum destination) = 0;
  virtual void blendEquation(GLenum mode) = 0;
  virtual void depthFunc(GLenum comparison) = 0;
  virtual void matrixMode(GLenum mode) = 0;
  virtual void loadMatrix(const Mat4& m) = 0;
  virtual void loadIdentity() = 0;
  virtual void rotate(float degrees, float x, float y, float z) = 0;
  virtual void scale(float x, float y, float z) = 0;
  // The texture binding of the GL_TEXTURE_2D target.
  virtual void bindTexture2D(GLuint texture) = 0;
  // x, y, width, height.
  virtual std::array<GLint, 4> viewport() = 0;
  virtual void setViewport(GLint x, GLint y, GLsizei width, GLsizei height) = 0;
  virtual void clear(GLbitfield buffers) = 0;
  // The framebuffer-object calls, all on the GL_FRAMEBUFFER_EXT target.
  virtual void bindFramebuffer(GLuint framebuffer) = 0;
  virtual void framebufferTexture2D(GLenum attachment, GLenum textureTarget, GLuint texture, GLint level) = 0;
  virtual void framebufferRenderbuffer(GLenum attachment, GLenum renderbufferTarget, GLuint renderbuffer) = 0;
  // No shader program: currentProgramVar none and program 0 in use.
  virtual void useNoProgram() = 0;
};

// The one that calls OpenGL on the current context.
Immediate& immediateGl();

}  // namespace quill::lightmaps
