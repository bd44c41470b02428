/*
 * Reads shader sources from the packed archive, compiles them as ARB shader objects and records
 * each successful compile in a per-stage cache keyed by shader name. The load functions first read
 * every named source into a name-ordered table, then compileShaderPair compiles the whole vertex
 * table before the fragment table. Within a stage, all objects are created first and then paired
 * with sources in table order. A failed compile prints its info log and leaves the cache as it
 * was, and the caches are function-local statics reached through each StageKind's function
 * pointer.
 */
#include "framework/shader_compile.hpp"

#include <algorithm>
#include <limits>
#include <vector>

#include "files/packed.hpp"
#include "framework/glext.hpp"
#include "util/errors.hpp"
#include "util/output.hpp"

namespace quill::fw {
namespace {

struct StageKind {
  GLenum shaderType;
  const char* label;  // as printed in the compile error line
  // A function pointer rather than a reference, so the namespace-scope stage constants never call
  // into the caches during static initialisation.
  Cell<ShaderCache>& (*cache)();
};

const StageKind vertexStage{GL_VERTEX_SHADER_ARB, "vertex", &vertexShaderCache};
const StageKind fragmentStage{GL_FRAGMENT_SHADER_ARB, "fragment", &fragmentShaderCache};

SourceTable readSources(const ShaderNames& names, const char* extension) {
  SourceTable table;
  // Keyed by name, so a name listed twice gives one entry, and compile order follows the map's
  // sorted keys, not the list order.
  for (const std::string& name : names) table.insert_or_assign(name, readShaderSource(name + extension));
  return table;
}

void compileOne(const StageKind& stage, const NamedSource& source, GLuint object) {
  const std::string& text = source.second;
  // GL takes the length as a GLint; a longer source would wrap when cast.
  if (text.size() > static_cast<std::size_t>(std::numeric_limits<GLint>::max())) {
    throw InternalError("shader source \"" + source.first + "\" is too long");
  }
  // An explicit length means GL reads exactly text.size() bytes and needs no terminating zero.
  const GLcharARB* strings[1] = {text.data()};
  const GLint lengths[1] = {static_cast<GLint>(text.size())};
  ext::glShaderSourceARB(object, 1, strings, lengths);
  ext::glCompileShaderARB(object);
  GLint status = GL_FALSE;
  ext::glGetObjectParameterivARB(object, GL_OBJECT_COMPILE_STATUS_ARB, &status);
  // The cache is copied, updated and written back whole; a second compile under the same name
  // replaces the stored object in the map.
  if (status != GL_FALSE) {
    ShaderCache updated = stage.cache().read();
    updated.insert_or_assign(source.first, object);
    stage.cache().write(std::move(updated));
    return;
  }
  // Failure throws nothing, so the remaining sources of the stage still compile.
  printLine(std::string("compile error @ ") + stage.label + " shader \"" + source.first + "\":");
  printLine(objectInfoLog(object));
}

void compileStage(const StageKind& stage, const SourceTable& sources) {
  if (sources.empty()) return;
  // Every object of the stage exists before the first compilation.
  std::vector<GLuint> objects;
  objects.reserve(sources.size());
  for (std::size_t i = 0; i < sources.size(); ++i) objects.push_back(ext::glCreateShaderObjectARB(stage.shaderType));
  std::size_t i = 0;
  // Objects are taken in map order: sources {"b", "a"} give "a" objects[0] and "b" objects[1].
  for (const auto& entry : sources) compileOne(stage, NamedSource(entry.first, entry.second), objects[i++]);
}

}  // namespace

Cell<ShaderCache>& vertexShaderCache() {
  static Cell<ShaderCache> c{"vertexShaderCache", ShaderCache{}};
  return c;
}

Cell<ShaderCache>& fragmentShaderCache() {
  static Cell<ShaderCache> c{"fragmentShaderCache", ShaderCache{}};
  return c;
}

std::string shaderMemberName(const std::string& fileName) {
  // "fog.vsh" becomes "Shaders/fog.vsh", "/x.vsh" stays as is, and an empty name gives the
  // directory member itself.
  if (fileName.empty()) return "Shaders";
  if (fileName.front() == '/') return fileName;
  return "Shaders/" + fileName;
}

std::string readShaderSource(const std::string& fileName) {
  const files::MemberBuffer buffer = files::readPackedFile(shaderMemberName(fileName));
  return std::string(buffer->begin(), buffer->end());
}

void loadShaders(const ShaderNames& vertexNames, const ShaderNames& fragmentNames) {
  // Every source is read before anything is compiled.
  const SourceTable vertexSources = readSources(vertexNames, ".vsh");
  const SourceTable fragmentSources = readSources(fragmentNames, ".fsh");
  compileShaderPair(vertexSources, fragmentSources);
}

// The unused stage gets an empty table, and compileStage returns on it before creating any object.
void loadVertexShaders(const ShaderNames& names) { compileShaderPair(readSources(names, ".vsh"), {}); }

void loadFragmentShaders(const ShaderNames& names) { compileShaderPair({}, readSources(names, ".fsh")); }

void compileShaderPair(const SourceTable& vertexSources, const SourceTable& fragmentSources) {
  compileStage(vertexStage, vertexSources);
  compileStage(fragmentStage, fragmentSources);
}

void compileVertexShader(const NamedSource& source, GLuint shaderObject) {
  compileOne(vertexStage, source, shaderObject);
}

void compileFragmentShader(const NamedSource& source, GLuint shaderObject) {
  compileOne(fragmentStage, source, shaderObject);
}

std::string objectInfoLog(GLuint object) {
  GLint length = 0;
  ext::glGetObjectParameterivARB(object, GL_OBJECT_INFO_LOG_LENGTH_ARB, &length);
  if (length <= 0) return {};
  std::vector<GLcharARB> buffer(static_cast<std::size_t>(length) + 1, '\0');
  GLsizei written = 0;
  ext::glGetInfoLogARB(object, length, &written, buffer.data());
  // The reported count is clamped to [0, length], so a negative or oversized value cannot read
  // past the buffer; the spare zero byte is never returned.
  const std::size_t used = std::min(static_cast<std::size_t>(std::max(written, 0)), static_cast<std::size_t>(length));
  return std::string(buffer.data(), used);
}

}  // namespace quill::fw
