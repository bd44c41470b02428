/*
 * Tests the pure naming helpers behind shader loading, together with the empty start state of the
 * program registry.
 */
#include <gtest/gtest.h>

#include "framework/shader.hpp"

namespace quill::fw {
namespace {

// With a size other than 1, the key is the leading identifier followed by "[]". A size of 0 counts
// too, so "x" with size 0 becomes "x[]". Size 1 keeps the reported name as it is.
TEST(VariableKey, ArraysAreKeyedByTheirLeadingNameAndBrackets) {
  struct Case {
    const char* reported;
    std::int32_t size;
    const char* key;
  };
  const Case cases[] = {
      {"weights[0]", 8, "weights[]"},         {"weights[0]", 1, "weights[0]"},
      {"lights[0].color", 2, "lights[]"},     {"gain", 1, "gain"},
      {"light.color[0]", 2, "light[]"},       {"a_b9[0]", 4, "a_b9[]"},
      {"gl_ModelViewMatrix", 1, "gl_ModelViewMatrix"}, {"[0]", 3, "[]"},
      {"", 2, "[]"},                           {"x", 0, "x[]"},
  };
  for (const Case& c : cases) EXPECT_EQ(variableKey(c.reported, c.size), c.key) << c.reported << " " << c.size;
}

TEST(ShaderMemberName, JoinsWithTheShaderDirectory) {
  // An absolute name is kept as it is, and an empty name gives just the directory.
  const std::pair<std::string, std::string> cases[] = {
      {"blur.vsh", "Shaders/blur.vsh"}, {"sub/x.fsh", "Shaders/sub/x.fsh"}, {"/x.fsh", "/x.fsh"}, {"", "Shaders"}};
  for (const auto& [file, member] : cases) EXPECT_EQ(shaderMemberName(file), member);
}

TEST(ProgramRegistry, StartsEmptyAndNoProgramIsCurrent) {
  // Nothing has been linked in this binary, so no name is found and no program is current.
  EXPECT_FALSE(programLinked("anything"));
  EXPECT_EQ(currentProgramName(), std::nullopt);
}

}  // namespace
}  // namespace quill::fw
