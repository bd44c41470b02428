/*
 * Implements the per-type uniform writers declared in uniform.hpp by forwarding to the ARB uniform
 * entry points in ext, which write into whichever program is current. Single values go to the
 * scalar or vector calls, and runs in memory go to the "v" calls, which read the caller's memory
 * as it stands. Lists go through setList: it packs each element by its fixed layout into a byte
 * buffer and hands that buffer to the same type's array form. The static_asserts hold both paths
 * to one memory shape, so GL reads a packed list and a caller's own array alike.
 */
#include "framework/uniform.hpp"

#include <cstddef>
#include <limits>
#include <string>

#include "framework/glext.hpp"
#include "util/errors.hpp"

namespace quill::fw {
namespace {

// The GL array calls read 32-bit components packed without padding: the
// fixed layouts of the lists, and the values' own memory for the array form.
template <class T>
constexpr bool readByGl(std::size_t size) {
  // Three conditions: the layout has the expected byte count (12 for Vec3, three floats), its
  // alignment is 4 so elements follow each other without gaps, and sizeof(T) is the same so a T
  // array has the stride GL assumes.
  return layoutSize<T>() == size && layoutAlignment<T>() == 4 && sizeof(T) == size;
}
// If any type picks up padding or a different layout, the build stops here instead of GL reading
// misplaced components.
static_assert(readByGl<float>(4) && readByGl<std::int32_t>(4) && readByGl<std::uint32_t>(4));
static_assert(readByGl<Vec2>(8) && readByGl<Vec3>(12) && readByGl<Vec4>(16));
static_assert(readByGl<Idx1<float>>(4) && readByGl<Idx1<std::int32_t>>(4));

template <class T>
void setList(GLint location, const std::vector<T>& values) {
  // GLsizei is a signed 32-bit count, so a longer list cannot be passed to GL; it is rejected
  // before the packing buffer is allocated.
  if (values.size() > static_cast<std::size_t>(std::numeric_limits<GLsizei>::max())) {
    throw InternalError("uniform list of " + std::to_string(values.size()) + " values is too long");
  }
  // count × layoutSize<T>() bytes, so three Vec2 values take 24 bytes; an empty list gives an
  // empty buffer and a count of 0.
  std::vector<std::byte> packed(values.size() * layoutSize<T>());
  for (std::size_t i = 0; i < values.size(); ++i) writeElement(packed.data(), i, values[i]);
  // Only GL reads the bytes; no T is ever read through this pointer.
  Unifrm<T>::setUniformArray(location, static_cast<GLsizei>(values.size()),
                             reinterpret_cast<const T*>(packed.data()));
}

}  // namespace

// Plain-float entry points; the Vec3 and Vec4 single-value writers below go through setUniform3f
// and setUniform4f.
void setFloatUniform(GLint location, float value) { ext::glUniform1fARB(location, value); }
void setUniform3f(GLint location, float x, float y, float z) { ext::glUniform3fARB(location, x, y, z); }
void setUniform4f(GLint location, float x, float y, float z, float w) {
  ext::glUniform4fARB(location, x, y, z, w);
}

void Unifrm<float>::setUniform(GLint location, const float& value) { setFloatUniform(location, value); }
void Unifrm<float>::setUniformArray(GLint location, GLsizei count, const float* values) {
  ext::glUniform1fvARB(location, count, values);
}
// The float list is repacked by the float layout and then goes out through setUniformArray above,
// so list and array calls reach the same GL entry point.
void Unifrm<float>::setUniformList(GLint location, const std::vector<float>& values) {
  setList(location, values);
}

void Unifrm<std::int32_t>::setUniform(GLint location, const std::int32_t& value) {
  ext::glUniform1iARB(location, value);
}
void Unifrm<std::int32_t>::setUniformArray(GLint location, GLsizei count, const std::int32_t* values) {
  ext::glUniform1ivARB(location, count, values);
}
void Unifrm<std::int32_t>::setUniformList(GLint location, const std::vector<std::int32_t>& values) {
  setList(location, values);
}

// Unsigned values go out as their 32 bits read as a signed integer.
void Unifrm<std::uint32_t>::setUniform(GLint location, const std::uint32_t& value) {
  // For example, 4294967295 arrives in the shader as -1, and 2147483648 as -2147483648.
  ext::glUniform1iARB(location, static_cast<std::int32_t>(value));
}
void Unifrm<std::uint32_t>::setUniformArray(GLint location, GLsizei count, const std::uint32_t* values) {
  // Reading the unsigned array as GLint relies on both types being 4 bytes, which the asserts
  // above check.
  ext::glUniform1ivARB(location, count, reinterpret_cast<const GLint*>(values));
}
void Unifrm<std::uint32_t>::setUniformList(GLint location, const std::vector<std::uint32_t>& values) {
  setList(location, values);
}

void Unifrm<Vec2>::setUniform(GLint location, const Vec2& v) { ext::glUniform2fARB(location, v.x, v.y); }
void Unifrm<Vec2>::setUniformArray(GLint location, GLsizei count, const Vec2* values) {
  // The Vec2 array is read as 2 × count consecutive floats, which the 8-byte packed layout
  // asserted above permits.
  ext::glUniform2fvARB(location, count, reinterpret_cast<const GLfloat*>(values));
}
void Unifrm<Vec2>::setUniformList(GLint location, const std::vector<Vec2>& values) { setList(location, values); }

void Unifrm<Vec3>::setUniform(GLint location, const Vec3& v) { setUniform3f(location, v.x, v.y, v.z); }
void Unifrm<Vec3>::setUniformArray(GLint location, GLsizei count, const Vec3* values) {
  ext::glUniform3fvARB(location, count, reinterpret_cast<const GLfloat*>(values));
}
void Unifrm<Vec3>::setUniformList(GLint location, const std::vector<Vec3>& values) { setList(location, values); }

void Unifrm<Vec4>::setUniform(GLint location, const Vec4& v) { setUniform4f(location, v.x, v.y, v.z, v.w); }
void Unifrm<Vec4>::setUniformArray(GLint location, GLsizei count, const Vec4* values) {
  ext::glUniform4fvARB(location, count, reinterpret_cast<const GLfloat*>(values));
}
void Unifrm<Vec4>::setUniformList(GLint location, const std::vector<Vec4>& values) { setList(location, values); }

// The wrapped component is sent exactly as its bare type would be. The array form reads the Idx1
// array as plain components, which is valid because the asserted size is 4 bytes.
void Unifrm<Idx1<float>>::setUniform(GLint location, const Idx1<float>& v) { ext::glUniform1fARB(location, v.idx1); }
void Unifrm<Idx1<float>>::setUniformArray(GLint location, GLsizei count, const Idx1<float>* values) {
  ext::glUniform1fvARB(location, count, reinterpret_cast<const GLfloat*>(values));
}
void Unifrm<Idx1<float>>::setUniformList(GLint location, const std::vector<Idx1<float>>& values) {
  setList(location, values);
}

void Unifrm<Idx1<std::int32_t>>::setUniform(GLint location, const Idx1<std::int32_t>& v) {
  ext::glUniform1iARB(location, v.idx1);
}
void Unifrm<Idx1<std::int32_t>>::setUniformArray(GLint location, GLsizei count,
                                                  const Idx1<std::int32_t>* values) {
  ext::glUniform1ivARB(location, count, reinterpret_cast<const GLint*>(values));
}
void Unifrm<Idx1<std::int32_t>>::setUniformList(GLint location, const std::vector<Idx1<std::int32_t>>& values) {
  setList(location, values);
}

}  // namespace quill::fw
