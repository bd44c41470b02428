#pragma once
// GL state read back by the display tests.
#include <GL/gl.h>

#include <array>

namespace quill::test {

inline GLint glInteger(GLenum name) {
  GLint v = 0;
  glGetIntegerv(name, &v);
  return v;
}

// GL_MODELVIEW_MATRIX, GL_PROJECTION_MATRIX or GL_TEXTURE_MATRIX, column by column.
inline std::array<GLfloat, 16> glMatrix(GLenum which) {
  std::array<GLfloat, 16> m{};
  glGetFloatv(which, m.data());
  return m;
}

}  // namespace quill::test
