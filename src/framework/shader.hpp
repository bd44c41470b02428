#pragma once
// Linked shader programs by name, the current program, and uniform and
// attribute locations found once at link time.
#include <GL/gl.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/shader_compile.hpp"
#include "framework/uniform.hpp"
#include "util/cell.hpp"
#include "util/vec.hpp"

namespace quill::fw {

struct ActiveVariable {
  std::int32_t av_size = 0;
  GLenum av_type = 0;
  std::int32_t av_location = -1;
};

using VariableMap = std::map<std::string, ActiveVariable>;

struct LinkedProgram {
  GLuint lp_program = 0;
  VariableMap lp_attributes;
  VariableMap lp_uniforms;
};

using ProgramRegistry = std::map<std::string, LinkedProgram>;
// program name -> (vertex-shader names, fragment-shader names)
using ProgramTable = std::map<std::string, std::pair<ShaderNames, ShaderNames>>;

Cell<ProgramRegistry>& shaderProgramRegistry();
// The name last selected with useProgramByName; none after useNoProgram.
Cell<std::optional<std::string>>& currentProgramVar();

// The registry key of an enumerated variable: the reported name for size 1,
// otherwise its leading run of letters, digits and '_' followed by "[]".
std::string variableKey(std::string_view reportedName, std::int32_t size);

// Links every entry (name order); link failures are printed and skipped.
void linkShaderPrograms(const ProgramTable& table);

// Whether the name is registered; prints nothing (start-up checks its table with it).
bool programLinked(const std::string& name);

// None, after printing "shader program \"<name>\" not found!", when unregistered.
std::optional<LinkedProgram> lookupProgram(const std::string& name);
std::optional<GLuint> lookupProgramObject(const std::string& name);
GLuint programObject(const std::string& name);

// Unregistered names fall back to program 0 (fixed function).
void useProgramByName(const std::string& name);
void useNoProgram();
std::optional<std::string> currentProgramName();

// MessageError "uniform variable '<u>' in program '<p>' not found!" (or the
// vertex-attribute text) when the program lacks the variable.
GLint uniformLocation(const std::string& program, const std::string& uniform);
GLint attribLocation(const std::string& program, const std::string& attribute);

template <class T>
void setUniformByName(const std::string& program, const std::string& uniform, const T& value) {
  Unifrm<T>::setUniform(uniformLocation(program, uniform), value);
}

template <class T>
void setUniformArrayByName(const std::string& program, const std::string& uniform,
                           const std::vector<T>& values) {
  Unifrm<T>::setUniformList(uniformLocation(program, uniform), values);
}

void setVertexAttrib1(const std::string& program, const std::string& attribute, float x);
void setVertexAttrib2f(const std::string& program, const std::string& attribute, float x, float y);
void setVertexAttrib3f(const std::string& program, const std::string& attribute, float x, float y, float z);
void setVertexAttrib4f(const std::string& program, const std::string& attribute, float x, float y, float z,
                       float w);
void setVertexAttrib2(const std::string& program, const std::string& attribute, Vec2 v);
void setVertexAttrib3(const std::string& program, const std::string& attribute, Vec3 v);
void setVertexAttrib4(const std::string& program, const std::string& attribute, Vec4 v);

// Attribute writes of 1 to 4 components of type C (GLshort, GLfloat or GLdouble).
template <class C>
void setVertexAttribComponents1(const std::string& program, const std::string& attribute, C x);
template <class C>
void setVertexAttribComponents2(const std::string& program, const std::string& attribute, C x, C y);
template <class C>
void setVertexAttribComponents3(const std::string& program, const std::string& attribute, C x, C y, C z);
template <class C>
void setVertexAttribComponents4(const std::string& program, const std::string& attribute, C x, C y, C z, C w);

}  // namespace quill::fw
