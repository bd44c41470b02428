#pragma once
// Vector and matrix types of 32-bit floats.
#include <glm/glm.hpp>

namespace quill {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Mat3 = glm::mat3;
using Mat4 = glm::mat4;

}  // namespace quill
