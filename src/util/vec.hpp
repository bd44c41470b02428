#pragma once
// Vector and matrix types of 32-bit floats.
#include <cstddef>
#include <type_traits>

#include <glm/glm.hpp>

#include "util/layout.hpp"

namespace quill {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Mat3 = glm::mat3;
using Mat4 = glm::mat4;

// A vector's fixed layout: its floats x, y, z, w in that order, unpadded.
template <class V>
struct FixedLayout<V, std::enable_if_t<std::is_same_v<V, Vec2> || std::is_same_v<V, Vec3> ||
                                       std::is_same_v<V, Vec4>>> {
  using Component = FixedLayout<float>;
  static constexpr std::size_t size() { return V::length() * Component::size(); }
  static constexpr std::size_t alignment() { return Component::alignment(); }
  static V read(const std::byte* p) {
    V v;
    for (glm::length_t i = 0; i < V::length(); ++i) v[i] = Component::read(p + offset(i));
    return v;
  }
  static void write(std::byte* p, const V& v) {
    for (glm::length_t i = 0; i < V::length(); ++i) Component::write(p + offset(i), v[i]);
  }

 private:
  static constexpr std::size_t offset(glm::length_t i) { return static_cast<std::size_t>(i) * Component::size(); }
};

}  // namespace quill
