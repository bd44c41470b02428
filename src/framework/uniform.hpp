#pragma once
// Writing uniform values into the current program, one implementation per
// value type: a single value, a packed run in memory, or a list.
#include <GL/gl.h>

#include <cstdint>
#include <vector>

#include "util/vec.hpp"

namespace quill::fw {

// One uniform component wrapped: its layout is exactly the component's.
template <class C>
struct Idx1 {
  C idx1;
};

template <class T>
struct Unifrm;  // specialised for every writable type below

#define QUILL_DECLARE_UNIFRM(T)                                     \
  template <>                                                       \
  struct Unifrm<T> {                                                \
    static void setUniform(GLint location, const T& value);         \
    static void setUniformArray(GLint location, GLsizei count, const T* values); \
    static void setUniformList(GLint location, const std::vector<T>& values);    \
  };

QUILL_DECLARE_UNIFRM(float)
QUILL_DECLARE_UNIFRM(std::int32_t)
QUILL_DECLARE_UNIFRM(std::uint32_t)
QUILL_DECLARE_UNIFRM(Vec2)
QUILL_DECLARE_UNIFRM(Vec3)
QUILL_DECLARE_UNIFRM(Vec4)
QUILL_DECLARE_UNIFRM(Idx1<float>)
QUILL_DECLARE_UNIFRM(Idx1<std::int32_t>)
#undef QUILL_DECLARE_UNIFRM

template <class T>
void setUniform(GLint location, const T& value) { Unifrm<T>::setUniform(location, value); }
template <class T>
void setUniformArray(GLint location, GLsizei count, const T* values) {
  Unifrm<T>::setUniformArray(location, count, values);
}
template <class T>
void setUniformList(GLint location, const std::vector<T>& values) {
  Unifrm<T>::setUniformList(location, values);
}

void setFloatUniform(GLint location, float value);
void setUniform3f(GLint location, float x, float y, float z);
void setUniform4f(GLint location, float x, float y, float z, float w);

}  // namespace quill::fw
