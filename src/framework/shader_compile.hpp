#pragma once
// Shader stages built from the archive's "Shaders" directory and kept, per
// stage kind, in caches by shader name. Compile failures are printed and the
// build goes on without that shader.
#include <GL/gl.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "util/cell.hpp"

namespace quill::fw {

using ShaderNames = std::vector<std::string>;
using ShaderCache = std::map<std::string, GLuint>;   // shader name -> shader object
using SourceTable = std::map<std::string, std::string>;
using NamedSource = std::pair<std::string, std::string>;  // (name, source text)

Cell<ShaderCache>& vertexShaderCache();
Cell<ShaderCache>& fragmentShaderCache();

// Reads every vertex source ("Shaders/<name>.vsh"), then every fragment source
// ("Shaders/<name>.fsh"), then compiles them all.
void loadShaders(const ShaderNames& vertexNames, const ShaderNames& fragmentNames);
void loadVertexShaders(const ShaderNames& names);
void loadFragmentShaders(const ShaderNames& names);

// The member "Shaders" joined with fileName, one character per byte.
std::string readShaderSource(const std::string& fileName);
// "Shaders" joined with a file name: a name starting with '/' stands alone.
std::string shaderMemberName(const std::string& fileName);

// All vertex shaders (name order) are created and compiled before any fragment shader.
void compileShaderPair(const SourceTable& vertexSources, const SourceTable& fragmentSources);
void compileVertexShader(const NamedSource& source, GLuint shaderObject);
void compileFragmentShader(const NamedSource& source, GLuint shaderObject);

// The information log of a shader or program object, as long as GL says it is.
std::string objectInfoLog(GLuint object);

}  // namespace quill::fw
