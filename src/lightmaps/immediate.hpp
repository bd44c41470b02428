#pragma once
// The GL commands the generator's drawers issue. They go through this
// interface so that a test can record the exact command sequence of a
// drawing without a display; immediateGl() sends them to OpenGL.
#include <GL/gl.h>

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
  virtual void matrixMode(GLenum mode) = 0;
  virtual void rotate(float degrees, float x, float y, float z) = 0;
  virtual void scale(float x, float y, float z) = 0;
  // The texture binding of the GL_TEXTURE_2D target.
  virtual void bindTexture2D(GLuint texture) = 0;
};

// The one that calls OpenGL on the current context.
Immediate& immediateGl();

}  // namespace quill::lightmaps
