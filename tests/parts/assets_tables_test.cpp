/*
 * Checks the asset tables without a GL context. It covers the texture list in start-up order and
 * the nine programs, each built from a vertex and a fragment shader of its own name. It also
 * checks that the vertex and fragment shader lists name each shader once, in name order.
 */
#include <gtest/gtest.h>

#include "show/tables.hpp"

namespace quill::show {
namespace {

TEST(AssetsTablesTest, TextureListInStartUpOrder) {
  EXPECT_EQ(textureList(),
            (std::vector<std::string>{"a.jpg", "b.jpg", "c.jpg", "d.jpg", "szines01.jpg", "moire02.jpg"}));
}

TEST(AssetsTablesTest, ShaderTableGivesEachNameOnceInNameOrder) {
  const std::vector<std::string> order{"blur16", "compress", "copy", "lcd", "lcd2", "rgb", "szinezo", "trivial", "vhs1"};
  const auto& table = shaderTable();
  ASSERT_EQ(table.size(), 9u);
  for (const auto& [name, shaders] : table) {
    EXPECT_EQ(shaders.first, fw::ShaderNames{name});
    EXPECT_EQ(shaders.second, fw::ShaderNames{name});
  }
  EXPECT_EQ(tableVertexShaders(table), order);
  EXPECT_EQ(tableFragmentShaders(table), order);
  // No program called "videofilter" is in the table.
  EXPECT_FALSE(table.contains("videofilter"));
}

TEST(AssetsTablesTest, SharedShadersAreListedOnce) {
  // Two programs share "common" among their vertex shaders and "b" among their fragment shaders,
  // yet each appears once in the result.
  const fw::ProgramTable shared{{"b", {{"common", "b"}, {"b"}}}, {"a", {{"common"}, {"a", "b"}}}};
  EXPECT_EQ(tableVertexShaders(shared), (fw::ShaderNames{"common", "b"}));
  EXPECT_EQ(tableFragmentShaders(shared), (fw::ShaderNames{"a", "b"}));
}

}  // namespace
}  // namespace quill::show
