#include "lightmaps/immediate.hpp"

namespace quill::lightmaps {
namespace {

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
  void matrixMode(GLenum mode) override { glMatrixMode(mode); }
  void rotate(float degrees, float x, float y, float z) override { glRotatef(degrees, x, y, z); }
  void scale(float x, float y, float z) override { glScalef(x, y, z); }
  void bindTexture2D(GLuint texture) override { glBindTexture(GL_TEXTURE_2D, texture); }
};

}  // namespace

Immediate& immediateGl() {
  static OpenGlImmediate gl;
  return gl;
}

}  // namespace quill::lightmaps
