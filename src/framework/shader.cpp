/*
 * Links named programs from already compiled vertex and fragment shaders. For each program it
 * records, in a process-wide registry, the program object with its active attributes and uniforms
 * and their locations. linkShaderPrograms creates all program objects first, then links each entry
 * against snapshots of the two shader caches. A successful link replaces that name's registry
 * entry; a failed one only prints GL's log. Later calls find programs and locations by name: the
 * lookup functions print and return none, while the location functions and programObject throw.
 */
#include "framework/shader.hpp"

#include <algorithm>
#include <vector>

#include "framework/glext.hpp"
#include "util/errors.hpp"
#include "util/output.hpp"

namespace quill::fw {
namespace {

bool isNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Reads one integer parameter of a program object; the value stays 0 if GL writes nothing.
GLint programParameter(GLuint program, GLenum parameter) {
  GLint value = 0;
  ext::glGetObjectParameterivARB(program, parameter, &value);
  return value;
}

struct ReportedVariable {
  std::string name;
  GLint size = 0;
  GLenum type = 0;
};

using ActiveQuery = void (*)(GLuint, GLuint, GLsizei, GLsizei*, GLint*, GLenum*, GLcharARB*);

// Every active variable of one kind, in enumeration order. The name buffer
// is as long as GL says the longest name is.
std::vector<ReportedVariable> enumerate(GLuint program, GLenum countParameter, GLenum maxLengthParameter,
                                        ActiveQuery query) {
  const GLint count = programParameter(program, countParameter);
  std::vector<ReportedVariable> result;
  if (count <= 0) return result;
  // At least 1, so the buffer and the length passed to GL are positive even when GL reports 0. The
  // extra byte in the buffer leaves room for the terminator GL writes.
  const GLint maxLength = std::max(programParameter(program, maxLengthParameter), 1);
  std::vector<GLcharARB> buffer(static_cast<std::size_t>(maxLength) + 1, '\0');
  result.reserve(static_cast<std::size_t>(count));
  for (GLint index = 0; index < count; ++index) {
    GLsizei length = 0;
    ReportedVariable v;
    query(program, static_cast<GLuint>(index), maxLength, &length, &v.size, &v.type, buffer.data());
    // Clamped into 0..maxLength so assign never reads beyond what the buffer holds, whatever
    // length GL reports.
    length = std::clamp<GLsizei>(length, 0, maxLength);
    v.name.assign(buffer.data(), static_cast<std::size_t>(length));
    result.push_back(std::move(v));
  }
  return result;
}

template <class Locate>
VariableMap locate(const std::vector<ReportedVariable>& variables, Locate&& location) {
  VariableMap map;
  for (const ReportedVariable& v : variables) {
    // Keys come from variableKey but locations come from the reported name. An array uniform
    // reported as lights[0] with size 4 is stored under lights[] with the location of element 0. A
    // later entry with the same key replaces an earlier one.
    map.insert_or_assign(variableKey(v.name, v.size), ActiveVariable{v.size, v.type, location(v.name)});
  }
  return map;
}

// Throws InternalError naming the program and the shader kind when a shader is absent from the
// compiled cache. The exception also ends linkShaderPrograms for the remaining entries.
GLuint cachedShader(const ShaderCache& cache, const std::string& shader, const char* kind,
                    const std::string& program) {
  const auto it = cache.find(shader);
  if (it == cache.end()) {
    throw InternalError(std::string(kind) + " shader \"" + shader + "\" of program \"" + program +
                        "\" was not compiled");
  }
  return it->second;
}

void linkStep(const std::string& name, const std::pair<ShaderNames, ShaderNames>& shaders, GLuint program,
              const ShaderCache& vertexSnapshot, const ShaderCache& fragmentSnapshot) {
  std::vector<GLuint> objects;
  for (const std::string& s : shaders.first) objects.push_back(cachedShader(vertexSnapshot, s, "vertex", name));
  for (const std::string& s : shaders.second) {
    objects.push_back(cachedShader(fragmentSnapshot, s, "fragment", name));
  }
  // Attaching waits until every name was found, so a missing shader throws before this program
  // gets any objects attached.
  for (GLuint object : objects) ext::glAttachObjectARB(program, object);
  ext::glLinkProgramARB(program);
  // On failure the log is printed and nothing is registered, so an older entry under the same name
  // is left as it was.
  if (programParameter(program, GL_OBJECT_LINK_STATUS_ARB) == GL_FALSE) {
    printLine("link error @ shader program \"" + name + "\":");
    printLine(objectInfoLog(program));
    return;
  }
  const auto attributes = enumerate(program, GL_OBJECT_ACTIVE_ATTRIBUTES_ARB,
                                    GL_OBJECT_ACTIVE_ATTRIBUTE_MAX_LENGTH_ARB, ext::glGetActiveAttribARB);
  const auto uniforms = enumerate(program, GL_OBJECT_ACTIVE_UNIFORMS_ARB, GL_OBJECT_ACTIVE_UNIFORM_MAX_LENGTH_ARB,
                                  ext::glGetActiveUniformARB);
  LinkedProgram linked{program, {}, {}};
  linked.lp_attributes =
      locate(attributes, [&](const std::string& n) { return ext::glGetAttribLocationARB(program, n.c_str()); });
  linked.lp_uniforms =
      locate(uniforms, [&](const std::string& n) { return ext::glGetUniformLocationARB(program, n.c_str()); });
  // Copies, inserts and writes back the whole registry, replacing any earlier entry of this name.
  ProgramRegistry updated = shaderProgramRegistry().read();
  updated.insert_or_assign(name, std::move(linked));
  shaderProgramRegistry().write(std::move(updated));
}

void printNotFound(const std::string& name) { printLine("shader program \"" + name + "\" not found!"); }

[[noreturn]] void failUnregistered(const std::string& name) {
  throw InternalError("shader program \"" + name + "\" is not registered");
}

// The program object of a registered name; reads the registry without copying it.
std::optional<GLuint> registeredObject(const std::string& name) {
  return shaderProgramRegistry().with([&](const ProgramRegistry& r) -> std::optional<GLuint> {
    const auto it = r.find(name);
    if (it == r.end()) return std::nullopt;
    return it->second.lp_program;
  });
}

enum class VariableKind { Attribute, Uniform };

// Searches inside the registry's with call and throws only after it returns. An unknown program
// prints and raises InternalError; a known program lacking the variable raises MessageError.
GLint variableLocation(const std::string& program, const std::string& variable, VariableKind kind) {
  bool registered = false;
  std::optional<GLint> location;
  shaderProgramRegistry().with([&](const ProgramRegistry& r) {
    const auto it = r.find(program);
    if (it == r.end()) return;
    registered = true;
    const VariableMap& map = kind == VariableKind::Uniform ? it->second.lp_uniforms : it->second.lp_attributes;
    const auto v = map.find(variable);
    if (v != map.end()) location = v->second.av_location;
  });
  if (!registered) {
    printNotFound(program);
    failUnregistered(program);
  }
  if (!location) {
    throw MessageError(kind == VariableKind::Uniform
                           ? "uniform variable '" + variable + "' in program '" + program + "' not found!"
                           : "vertex attribute '" + variable + "' in program '" + program + "' not found!");
  }
  return *location;
}

}  // namespace

Cell<ProgramRegistry>& shaderProgramRegistry() {
  static Cell<ProgramRegistry> c{"shaderProgramRegistry", ProgramRegistry{}};
  return c;
}

Cell<std::optional<std::string>>& currentProgramVar() {
  static Cell<std::optional<std::string>> c{"currentProgramVar", std::optional<std::string>{}};
  return c;
}

// For example, ("color", 1) gives color, while ("lights[0]", 4) stops at the '[' and gives
// lights[].
std::string variableKey(std::string_view reportedName, std::int32_t size) {
  if (size == 1) return std::string(reportedName);
  const auto end = std::find_if_not(reportedName.begin(), reportedName.end(), isNameCharacter);
  return std::string(reportedName.begin(), end) + "[]";
}

void linkShaderPrograms(const ProgramTable& table) {
  std::vector<GLuint> programs;
  programs.reserve(table.size());
  // One program object is created per entry before any linking, and i pairs them with the entries
  // in the map's name order.
  for (std::size_t i = 0; i < table.size(); ++i) programs.push_back(ext::glCreateProgramObjectARB());
  // Both caches are read once, so every link in this call sees the same compiled shaders.
  const ShaderCache vertexSnapshot = vertexShaderCache().read();
  const ShaderCache fragmentSnapshot = fragmentShaderCache().read();
  std::size_t i = 0;
  for (const auto& [name, shaders] : table) linkStep(name, shaders, programs[i++], vertexSnapshot, fragmentSnapshot);
}

bool programLinked(const std::string& name) {
  return shaderProgramRegistry().with([&](const ProgramRegistry& r) { return r.contains(name); });
}

std::optional<LinkedProgram> lookupProgram(const std::string& name) {
  auto found = shaderProgramRegistry().with([&](const ProgramRegistry& r) -> std::optional<LinkedProgram> {
    const auto it = r.find(name);
    if (it == r.end()) return std::nullopt;
    return it->second;
  });
  if (!found) printNotFound(name);
  return found;
}

std::optional<GLuint> lookupProgramObject(const std::string& name) {
  const auto object = registeredObject(name);
  if (!object) printNotFound(name);
  return object;
}

// Unlike lookupProgramObject, an unregistered name prints and then throws InternalError instead of
// returning none.
GLuint programObject(const std::string& name) {
  const auto object = registeredObject(name);
  if (!object) {
    printNotFound(name);
    failUnregistered(name);
  }
  return *object;
}

void useProgramByName(const std::string& name) {
  currentProgramVar().write(name);
  // The name is recorded even when it is unregistered, so currentProgramName can report a program
  // while 0 is bound.
  ext::glUseProgramObjectARB(lookupProgramObject(name).value_or(0));
}

void useNoProgram() {
  currentProgramVar().write(std::nullopt);
  ext::glUseProgramObjectARB(0);
}

std::optional<std::string> currentProgramName() { return currentProgramVar().read(); }

GLint uniformLocation(const std::string& program, const std::string& uniform) {
  return variableLocation(program, uniform, VariableKind::Uniform);
}

GLint attribLocation(const std::string& program, const std::string& attribute) {
  return variableLocation(program, attribute, VariableKind::Attribute);
}

}  // namespace quill::fw
