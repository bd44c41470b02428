#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "assets_gl_context.hpp"
#include "framework/shader_compile.hpp"

namespace quill::show {
namespace {

using testing::ShowGlTest;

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
    EXPECT_EQ(fw::objectInfoLog(fw::programObject(name)), "") << name;
  }
  for (auto* cache : {&fw::vertexShaderCache(), &fw::fragmentShaderCache()}) {
    const auto shaders = cache->read();
    EXPECT_EQ(shaders.size(), 9u);
    for (const auto& [name, object] : shaders) EXPECT_EQ(fw::objectInfoLog(object), "") << name;
  }
}

TEST_F(AssetsProgramsGlTest, EveryUniformTheShowSetsResolves) {
  for (const auto& [program, uniform] : showUniforms)
    EXPECT_GE(fw::uniformLocation(program, uniform), 0) << program << "." << uniform;
}

TEST_F(AssetsProgramsGlTest, EveryTextureOfTheListIsRegistered) {
  for (const std::string& name : textureList()) {
    const fw::Tex tex = fw::findTexture(name);
    EXPECT_NE(tex.tex_object, 0u) << name;
    EXPECT_GT(tex.tex_size.width, 0) << name;
  }
}

}  // namespace
}  // namespace quill::show
