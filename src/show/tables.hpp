#pragma once
// The show's start-up vocabulary: the textures it registers and the shader
// programs it builds.
#include <string>
#include <vector>

#include "framework/shader.hpp"

namespace quill::show {

// "a.jpg", "b.jpg", "c.jpg", "d.jpg", "szines01.jpg", "moire02.jpg", in this order.
const std::vector<std::string>& textureList();

// Nine programs, each of one vertex and one fragment shader named like it.
const fw::ProgramTable& shaderTable();

// The shader lists for the loader: every entry's lists concatenated in the
// table's (name) order, a repeated name kept at its first place.
fw::ShaderNames tableVertexShaders(const fw::ProgramTable& table);
fw::ShaderNames tableFragmentShaders(const fw::ProgramTable& table);

}  // namespace quill::show
