/*
 * Checks the show's GPU assets in a GL context. Every program in shaderTable must be linked with
 * an empty info log. The show's nine vertex and nine fragment shaders must be present in their
 * caches without a message. Every program and uniform pair the show writes must have a location,
 * and every listed texture must be registered with an object and a width.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "../common/assets_gl_context.hpp"
#include "framework/shader_compile.hpp"
#include "show/tables.hpp"

namespace quill::show {
namespace {

using test::ShowGlTest;

// Every (program, uniform) pair the show writes.
const std::vector<std::pair<std::string, std::string>> showUniforms{
    {"szinezo", "tex"},     {"szinezo", "hue_offset"}, {"szinezo", "boost_saturation"},
    {"blur16", "tex"},      {"blur16", "dv"},          {"lcd", "tex"},
    {"lcd", "resolution"},  {"lcd", "halfpixel1"},     {"lcd", "halfpixel2"},
    {"lcd", "halfpixel3"},  {"vhs1", "tex"},           {"vhs1", "deform"},
    {"copy", "tex"},        {"rgb", "tex"},            {"rgb", "dv"},
};

using AssetsProgramsGlTest = ShowGlTest;

TEST_F(AssetsProgramsGlTest, EveryProgramCompilesAndLinksWithoutALogMessage) {
  for (const auto& [name, shaders] : shaderTable()) {
    ASSERT_TRUE(fw::programLinked(name)) << name;
    // Any text in the log, even a warning, fails the test.
    EXPECT_EQ(fw::objectInfoLog(fw::programObject(name)), "") << name;
  }
  // Other tests of this process may add shaders of their own to the caches:
  // the show's nine of each kind must be there, compiled without a message.
  const std::pair<fw::ShaderNames, Cell<fw::ShaderCache>*> kinds[] = {
      {tableVertexShaders(shaderTable()), &fw::vertexShaderCache()},
      {tableFragmentShaders(shaderTable()), &fw::fragmentShaderCache()},
  };
  // The caches may hold more entries, so only the table's names are looked up.
  for (const auto& [names, cache] : kinds) {
    EXPECT_EQ(names.size(), 9u);
    const auto shaders = cache->read();
    for (const auto& name : names) {
      const auto found = shaders.find(name);
      ASSERT_NE(found, shaders.end()) << name;
      EXPECT_EQ(fw::objectInfoLog(found->second), "") << name;
    }
  }
}

TEST_F(AssetsProgramsGlTest, EveryUniformTheShowSetsResolves) {
  for (const auto& [program, uniform] : showUniforms)
    EXPECT_GE(fw::uniformLocation(program, uniform), 0) << program << "." << uniform;
}

TEST_F(AssetsProgramsGlTest, EveryTextureOfTheListIsRegistered) {
  for (const std::string& name : textureList()) {
    const fw::Tex tex = fw::findTexture(name);
    // Zero is never a name that glGenTextures returns, so a nonzero object shows the texture was
    // created.
    EXPECT_NE(tex.tex_object, 0u) << name;
    EXPECT_GT(tex.tex_size.width, 0) << name;
  }
}

}  // namespace
}  // namespace quill::show
