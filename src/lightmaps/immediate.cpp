/*
 * Implements the Immediate interface by forwarding each call straight to the fixed-function OpenGL
 * entry points on the current context. The blend-equation and framebuffer calls go through the EXT
 * functions in fw::ext. immediateGl hands out one shared instance, so every drawer that keeps its
 * default gl argument issues its commands to the same object, in the order it makes them.
 */
#include "lightmaps/immediate.hpp"

#include <glm/gtc/type_ptr.hpp>

#include "framework/glext.hpp"
#include "framework/shader.hpp"

namespace quill::lightmaps {
namespace {

namespace ext = fw::ext;

class OpenGlImmediate final : public Immediate {
 public:
  void begin(GLenum mode) override { glBegin(mode); }
  void end() override { glEnd(); }
  void color3(float r, float g, float b) override { glColor3f(r, g, b); }
  void color4(float r, float g, float b, float a) override { glColor4f(r, g, b, a); }
  void vertex2(float x, float y) override { glVertex2f(x, y); }
  void texCoord2(float s, float t) override { glTexCoord2f(s, t); }
  void enable(GLenum cap) override { glEnable(cap); }
  void disable(GLenum cap) override { glDisable(cap); }
  void blendFunc(GLenum source, GLenum destination) override { glBlendFunc(source, destination); }
  void blendEquation(GLenum mode) override { ext::glBlendEquationEXT(mode); }
  void depthFunc(GLenum comparison) override { glDepthFunc(comparison); }
  void matrixMode(GLenum mode) override { glMatrixMode(mode); }
  void loadMatrix(const Mat4& m) override { glLoadMatrixf(glm::value_ptr(m)); }
  void loadIdentity() override { glLoadIdentity(); }
  void rotate(float degrees, float x, float y, float z) override { glRotatef(degrees, x, y, z); }
  void scale(float x, float y, float z) override { glScalef(x, y, z); }
  void bindTexture2D(GLuint texture) override { glBindTexture(GL_TEXTURE_2D, texture); }
  // Reads the current viewport as x, y, width, height. The render pass saves this before switching
  // to the lightmap size and restores it afterwards.
  std::array<GLint, 4> viewport() override {
    std::array<GLint, 4> v{};
    glGetIntegerv(GL_VIEWPORT, v.data());
    return v;
  }
  void setViewport(GLint x, GLint y, GLsizei width, GLsizei height) override { glViewport(x, y, width, height); }
  void clear(GLbitfield buffers) override { glClear(buffers); }
  // Binding framebuffer 0 sends drawing back to the window.
  void bindFramebuffer(GLuint framebuffer) override { ext::glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, framebuffer); }
  void framebufferTexture2D(GLenum attachment, GLenum textureTarget, GLuint texture, GLint level) override {
    ext::glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, attachment, textureTarget, texture, level);
  }
  void framebufferRenderbuffer(GLenum attachment, GLenum renderbufferTarget, GLuint renderbuffer) override {
    ext::glFramebufferRenderbufferEXT(GL_FRAMEBUFFER_EXT, attachment, renderbufferTarget, renderbuffer);
  }
  void useNoProgram() override { fw::useNoProgram(); }
};

}  // namespace

Immediate& immediateGl() {
  // A function-local static is created on the first call and is the same object on every later
  // call. The class has no fields, so sharing it carries no state between callers.
  static OpenGlImmediate gl;
  return gl;
}

}  // namespace quill::lightmaps
