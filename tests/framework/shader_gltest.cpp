/*
 * Tests shader compiling, program linking and program selection against a GL context from
 * test::GLFixture. loadShaders compiles the named vertex and fragment sources into
 * vertexShaderCache and fragmentShaderCache, and it prints and leaves out any that fail.
 * linkShaderPrograms links table entries from those caches into shaderProgramRegistry.
 * useProgramByName, uniformLocation and the lookup functions then read that registry by name.
 * Output goes to stdout, which the tests capture.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include "framework/shader.hpp"
#include "texture_gl_fixture.hpp"
#include "util/errors.hpp"

namespace quill::fw {
namespace {

using ::testing::internal::CaptureStdout;
using ::testing::internal::GetCapturedStdout;
using test::glInteger;

using ShaderGL = test::GLFixture;

// Searches for the whole line including its newline. A miss records a test failure and returns
// npos, so later ordering checks also fail.
std::size_t positionOf(const std::string& text, const std::string& line) {
  const auto at = text.find(line + "\n");
  EXPECT_NE(at, std::string::npos) << "missing: " << line << "\nin:\n" << text;
  return at;
}

TEST_F(ShaderGL, CompileErrorsPrintVertexShadersInNameOrderThenFragmentShaders) {
  CaptureStdout();
  // "vb" is listed before "va" but is reported after it, so the vertex shaders are sorted by name.
  loadShaders({"vb", "va"}, {"va"});
  const std::string out = GetCapturedStdout();
  const auto va = positionOf(out, "compile error @ vertex shader \"va\":");
  const auto vb = positionOf(out, "compile error @ vertex shader \"vb\":");
  const auto fa = positionOf(out, "compile error @ fragment shader \"va\":");
  EXPECT_LT(va, vb);
  EXPECT_LT(vb, fa);
  // Each header is followed by the GL log, so no two headers are adjacent.
  EXPECT_GT(vb - va, std::string("compile error @ vertex shader \"va\":\n").size());
  // A shader that fails to compile is left out of its cache.
  EXPECT_FALSE(vertexShaderCache().read().contains("va"));
  EXPECT_FALSE(vertexShaderCache().read().contains("vb"));
  EXPECT_FALSE(fragmentShaderCache().read().contains("va"));
}

TEST_F(ShaderGL, FailedLinkLeavesTheNameUnregisteredAndSelectionFallsBackToProgramZero) {
  // "nomain" compiles but cannot link.
  loadShaders({"nomain"}, {"nomain"});
  ASSERT_TRUE(vertexShaderCache().read().contains("nomain"));
  CaptureStdout();
  linkShaderPrograms({{"nomain", {{"nomain"}, {"nomain"}}}});
  // Checks that the captured output starts with the link header by searching backwards from
  // position 0.
  EXPECT_EQ(GetCapturedStdout().rfind("link error @ shader program \"nomain\":\n", 0), 0u);
  EXPECT_FALSE(programLinked("nomain"));

  CaptureStdout();
  useProgramByName("nomain");
  EXPECT_EQ(GetCapturedStdout(), "shader program \"nomain\" not found!\n");
  // The unknown name is still recorded as current while GL falls back to program 0.
  EXPECT_EQ(currentProgramName(), std::optional<std::string>("nomain"));
  EXPECT_EQ(glInteger(GL_CURRENT_PROGRAM), 0);

  CaptureStdout();
  // uniformLocation prints the same message and then throws InternalError.
  EXPECT_THROW(uniformLocation("nomain", "gain"), InternalError);
  EXPECT_EQ(GetCapturedStdout(), "shader program \"nomain\" not found!\n");
}

TEST_F(ShaderGL, SelectsLinkedProgramsByNameAndReturnsToFixedFunction) {
  loadShaders({"photo"}, {"photo"});
  CaptureStdout();
  linkShaderPrograms({{"photo", {{"photo"}, {"photo"}}}});
  EXPECT_EQ(GetCapturedStdout(), "");
  ASSERT_TRUE(programLinked("photo"));
  useProgramByName("photo");
  EXPECT_EQ(static_cast<GLuint>(glInteger(GL_CURRENT_PROGRAM)), programObject("photo"));
  EXPECT_EQ(currentProgramName(), std::optional<std::string>("photo"));
  useNoProgram();
  EXPECT_EQ(glInteger(GL_CURRENT_PROGRAM), 0);
  EXPECT_EQ(currentProgramName(), std::nullopt);
  EXPECT_EQ(lookupProgramObject("photo"), std::optional<GLuint>(programObject("photo")));
}

TEST_F(ShaderGL, LinkingStopsAtAShaderThatWasNeverCompiled) {
  loadShaders({"photo"}, {"photo"});
  const ProgramTable table = {{"m1", {{"photo"}, {"photo"}}},
                              {"m2", {{"neverloaded"}, {"photo"}}},
                              {"m3", {{"photo"}, {"photo"}}}};
  // Linking goes in table order: "m1" stays linked, "m2" throws, and "m3" is never reached.
  EXPECT_THROW(linkShaderPrograms(table), InternalError);
  EXPECT_TRUE(programLinked("m1"));
  EXPECT_FALSE(programLinked("m2"));
  EXPECT_FALSE(programLinked("m3"));
}

TEST_F(ShaderGL, EmptyTableAndEmptyListsDoNothing) {
  const auto programs = shaderProgramRegistry().read().size();
  const auto vertex = vertexShaderCache().read();
  CaptureStdout();
  loadShaders({}, {});
  linkShaderPrograms({});
  EXPECT_EQ(GetCapturedStdout(), "");
  // Empty lists and an empty table print nothing and leave the registry and the caches as they
  // were.
  EXPECT_EQ(shaderProgramRegistry().read().size(), programs);
  EXPECT_EQ(vertexShaderCache().read(), vertex);
}

TEST_F(ShaderGL, ReloadingAShaderReplacesItsCacheEntry) {
  loadVertexShaders({"photo"});
  const GLuint first = vertexShaderCache().read().at("photo");
  // Each load compiles a new object and overwrites the entry, so the cache ends with a different
  // object name.
  loadVertexShaders({"photo", "photo"});
  const GLuint second = vertexShaderCache().read().at("photo");
  EXPECT_NE(first, second);
  // Names may contain a subdirectory and are cached under the same text.
  loadFragmentShaders({"sub/deep"});
  EXPECT_TRUE(fragmentShaderCache().read().contains("sub/deep"));
}

TEST_F(ShaderGL, EmptySourceIsCompiledLikeAnyOther) {
  // Whether GL accepts it decides; either way nothing is raised.
  CaptureStdout();
  EXPECT_NO_THROW(loadVertexShaders({"empty"}));
  const std::string out = GetCapturedStdout();
  // Exactly one of two outcomes holds: the shader is cached, or a compile error is printed.
  EXPECT_NE(vertexShaderCache().read().contains("empty"),
            out.find("compile error @ vertex shader \"empty\":") != std::string::npos);
}

TEST_F(ShaderGL, MissingSourceEndsTheProgramBeforeAnythingCompiles) {
  // The threadsafe style re-runs the test binary for the child, which avoids forking a process
  // that holds a GL context.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        dup2(2, 1);
        loadShaders({"photo"}, {"absent"});
      },
      ::testing::ExitedWithCode(1), "fatal error: file not found: Shaders/absent.fsh");
}

}  // namespace
}  // namespace quill::fw
