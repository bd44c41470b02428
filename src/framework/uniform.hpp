#pragma once
// Writing uniform values into the current program, one implementation per
// value type: a single value, a packed run in memory, or a list.
#include <GL/gl.h>

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "util/layout.hpp"
#include "util/vec.hpp"

namespace quill::fw {

// One uniform component wrapped: its layout is exactly the component's.
template <class C>
struct Idx1 {
  C idx1;
};

}  // namespace quill::fw

namespace quill {

template <class C>
struct FixedLayout<fw::Idx1<C>, std::enable_if_t<HasFixedLayout<C>>> {
  static constexpr std::size_t size() { return FixedLayout<C>::size(); }
  static constexpr std::size_t alignment() { return FixedLayout<C>::alignment(); }
  static fw::Idx1<C> read(const std::byte* p) { return {FixedLayout<C>::read(p)}; }
  static void write(std::byte* p, const fw::Idx1<C>& v) { FixedLayout<C>::write(p, v.idx1); }
};

}  // namespace quill

namespace quill::fw {

// Only a value with a fixed layout can be a uniform: a list of them is written
// into a buffer by that layout and handed to the array form.
template <HasFixedLayout T>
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

template <HasFixedLayout T>
void setUniform(GLint location, const T& value) { Unifrm<T>::setUniform(location, value); }
template <HasFixedLayout T>
void setUniformArray(GLint location, GLsizei count, const T* values) {
  Unifrm<T>::setUniformArray(location, count, values);
}
template <HasFixedLayout T>
void setUniformList(GLint location, const std::vector<T>& values) {
  Unifrm<T>::setUniformList(location, values);
}

void setFloatUniform(GLint location, float value);
void setUniform3f(GLint location, float x, float y, float z);
void setUniform4f(GLint location, float x, float y, float z, float w);

}  // namespace quill::fw
