/*
 * Checks that each post-processing effect selects its named shader program and writes the expected
 * uniform values. It also checks that letterboxQuad prints the margins for the current window
 * size. The suite compiles small GLSL programs once, each declaring exactly the uniforms its
 * effect sets, and registers them in the shared program registry under the effect's program names.
 * Before each case the uniforms are seeded with values no effect writes, and the program is
 * unbound. The check that follows then sees only what the effect itself wrote.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "../common/postprocess_gl_context.hpp"
#include "framework/gl_state.hpp"
#include "framework/shader.hpp"
#include "show/effect_passes.hpp"

namespace quill::show {
namespace {

using namespace quill::test;
namespace ext = fw::ext;

// Chooses the GLSL type declared for a uniform: sampler2D, float or vec2.
enum class Kind { Sampler, Float, Vec2 };
using Uniforms = std::vector<std::pair<Kind, std::string>>;

// Compiles one shader. A failed compile is reported together with its source, but the handle is
// still returned.
GLhandleARB compile(GLenum type, const std::string& source) {
  const GLhandleARB shader = ext::glCreateShaderObjectARB(type);
  const char* text = source.c_str();
  ext::glShaderSourceARB(shader, 1, &text, nullptr);
  ext::glCompileShaderARB(shader);
  GLint ok = 0;
  ext::glGetObjectParameterivARB(shader, GL_OBJECT_COMPILE_STATUS_ARB, &ok);
  EXPECT_TRUE(ok) << source;
  return shader;
}

// Registers a program that declares and uses every uniform given.
void registerProgram(const std::string& name, const Uniforms& uniforms) {
  std::string declarations;
  // Every declared uniform is folded into the output colour. The GLSL linker may drop uniforms
  // that the output does not depend on, and a dropped uniform would have location -1.
  std::string uses = "vec4 c = vec4(0.0);\n";
  for (const auto& [kind, u] : uniforms) {
    switch (kind) {
      case Kind::Sampler:
        declarations += "uniform sampler2D " + u + ";\n";
        uses += "c += texture2D(" + u + ", gl_TexCoord[0].st);\n";
        break;
      case Kind::Float:
        declarations += "uniform float " + u + ";\n";
        uses += "c.x += " + u + ";\n";
        break;
      case Kind::Vec2:
        declarations += "uniform vec2 " + u + ";\n";
        uses += "c.xy += " + u + ";\n";
        break;
    }
  }
  const GLhandleARB program = ext::glCreateProgramObjectARB();
  ext::glAttachObjectARB(program, compile(GL_VERTEX_SHADER_ARB,
                                          "void main() { gl_TexCoord[0] = gl_MultiTexCoord0;"
                                          " gl_Position = ftransform(); }"));
  ext::glAttachObjectARB(program, compile(GL_FRAGMENT_SHADER_ARB,
                                          declarations + "void main() {\n" + uses +
                                              "gl_FragColor = c;\n}\n"));
  ext::glLinkProgramARB(program);
  // The registry entry holds the linked handle and a map from each uniform name to its queried
  // location. Effects and the helpers below look up locations through this map.
  fw::LinkedProgram linked;
  linked.lp_program = program;
  for (const auto& [kind, u] : uniforms) {
    const GLint location = ext::glGetUniformLocationARB(program, u.c_str());
    EXPECT_GE(location, 0) << name << " " << u;
    linked.lp_uniforms[u] = fw::ActiveVariable{1, 0, location};
  }
  // Reads the current registry, or an empty one if nothing is stored yet, then adds or replaces
  // this name and writes the whole registry back. Registrations therefore accumulate across calls.
  fw::ProgramRegistry registry = fw::shaderProgramRegistry().tryRead().value_or(fw::ProgramRegistry{});
  registry.insert_or_assign(name, std::move(linked));
  fw::shaderProgramRegistry().write(std::move(registry));
}

GLhandleARB programOf(const std::string& name) {
  return fw::shaderProgramRegistry().read().at(name).lp_program;
}

// Starts at -1 so that a failed read stays distinguishable from the sampler units 0 and 1 the
// cases expect.
int intUniform(const std::string& program, const std::string& u) {
  GLint v = -1;
  ext::glGetUniformivARB(programOf(program), fw::uniformLocation(program, u), &v);
  return v;
}

std::vector<float> floatUniform(const std::string& program, const std::string& u, int size) {
  // Four slots are allocated because glGetUniformfv writes every component of the uniform. The
  // vector is then cut to the requested size, 1 for a float or 2 for a vec2.
  std::vector<float> v(4, -1.0f);
  ext::glGetUniformfvARB(programOf(program), fw::uniformLocation(program, u), v.data());
  v.resize(static_cast<std::size_t>(size));
  return v;
}

class EffectPassesTest : public ::testing::Test {
 protected:
  // Registration runs once for the whole suite, after renderTargets and before any per-test state
  // reset.
  static void SetUpTestSuite() {
    renderTargets();
    const auto S = Kind::Sampler;
    const auto F = Kind::Float;
    const auto V = Kind::Vec2;
    registerProgram("copy", {{S, "tex"}});
    registerProgram("alpha_multiply", {{S, "tex"}});
    registerProgram("vorel", {{S, "tex"}, {F, "factor"}, {F, "dx"}, {F, "dy"}});
    registerProgram("blur16b_mix", {{S, "tex"}, {S, "mixwith"}, {V, "dv"}, {F, "dry"}, {F, "wet"}});
    registerProgram("blur16b", {{S, "tex"}, {V, "dv"}, {F, "fade"}});
    registerProgram("blur8", {{S, "tex"}, {V, "dv"}});
    registerProgram("rgb", {{S, "tex"}, {V, "dv"}});
    registerProgram("rainbow_power", {{S, "tex"}, {V, "center"}, {F, "power"}});
  }

  void SetUp() override {
    renderTargets();
    fw::resetGLState();
  }
  // Unbinds the program so that the next test does not start with one of these programs in use.
  void TearDown() override { fw::useNoProgram(); }
};

TEST_F(EffectPassesTest, EachEffectSelectsItsProgramAndSetsItsUniforms) {
  struct Expectation {
    std::string uniform;
    std::vector<float> value;  // one entry for samplers and floats
  };
  // Vertical offsets are expected multiplied by 1.6. For example, blur16b's dv of (1, 2) is read
  // back as (1, 3.2), and offsetSampleEffect(2, 1) gives dy = 0.004 · 1.6. The rainbow centre is
  // the only vector left unscaled.
  const struct {
    std::string program;
    std::function<void()> effect;
    std::vector<Expectation> uniforms;
  } cases[] = {
      {"copy", copyEffect, {{"tex", {0}}}},
      {"alpha_multiply", alphaMultiplyEffect, {{"tex", {0}}}},
      {"vorel", [] { offsetSampleEffect(2.0f, 1.0f); },
       {{"tex", {0}}, {"factor", {2.0f}}, {"dx", {0.004f}}, {"dy", {1.0f * 0.004f * 1.6f}}}},
      {"vorel", [] { offsetSampleEffect(3.0f, 0.0f); },
       {{"factor", {3.0f}}, {"dx", {0.0f}}, {"dy", {0.0f}}}},
      {"blur16b_mix", [] { blur16bMixEffect(0.25f, 0.75f, {0.5f, 1.0f}); },
       {{"tex", {0}}, {"mixwith", {1}}, {"dv", {0.5f, 1.6f}}, {"dry", {0.25f}}, {"wet", {0.75f}}}},
      {"blur16b", [] { blur16bEffect(0.5f, {1.0f, 2.0f}); },
       {{"tex", {0}}, {"dv", {1.0f, 3.2f}}, {"fade", {0.5f}}}},
      {"blur16b", [] { blur16bPlainEffect({1.0f, 2.0f}); },
       {{"tex", {0}}, {"dv", {1.0f, 3.2f}}, {"fade", {1.0f}}}},
      {"blur8", [] { blur8Effect({0.1f, 0.2f}); }, {{"tex", {0}}, {"dv", {0.1f, 0.2f * 1.6f}}}},
      {"rgb", [] { rgbEffect({0.1f, 0.2f}); }, {{"tex", {0}}, {"dv", {0.1f, 0.2f * 1.6f}}}},
      {"rainbow_power", [] { rainbowPowerEffect({0.3f, 0.4f}, 2.5f); },
       {{"tex", {0}}, {"center", {0.3f, 0.4f}}, {"power", {2.5f}}}},  // centre unscaled
  };
  for (const auto& c : cases) {
    // Values no effect sets, so that each check sees the effect's own write.
    fw::useProgramByName(c.program);
    for (const auto& u : c.uniforms) {
      const GLint location = fw::uniformLocation(c.program, u.uniform);
      // Samplers are seeded with unit 5 and vector uniforms with (-9, -9). A uniform is treated as
      // a vector when its expected value has two entries.
      if (u.uniform == "tex" || u.uniform == "mixwith") {
        ext::glUniform1iARB(location, 5);
      } else if (u.value.size() == 2) {
        ext::glUniform2fARB(location, -9.0f, -9.0f);
      } else {
        ext::glUniform1fARB(location, -9.0f);
      }
    }
    // The program is unbound after seeding, so the effect has to select its own program; the next
    // line checks the name it recorded.
    fw::useNoProgram();

    c.effect();
    EXPECT_EQ(fw::currentProgramVar().read(), std::optional<std::string>(c.program));
    for (const auto& u : c.uniforms) {
      if (u.uniform == "tex" || u.uniform == "mixwith") {
        EXPECT_EQ(intUniform(c.program, u.uniform), static_cast<int>(u.value[0]))
            << c.program << " " << u.uniform;
      } else {
        // Values are compared exactly, so the effect must produce the same float arithmetic as the
        // expectations, such as 0.2f · 1.6f.
        EXPECT_EQ(floatUniform(c.program, u.uniform, static_cast<int>(u.value.size())), u.value)
            << c.program << " " << u.uniform;
      }
    }
  }
}

TEST_F(EffectPassesTest, LetterboxQuadPrintsTheMarginsOfTheCurrentWindow) {
  const struct {
    // At a window aspect of 1.6, as with 1600 × 1000, both margins are zero.
    fw::PixelSize window;
    const char* line;
  } cases[] = {
      {{1600, 1000}, "(0.0,0.0)\n"},
      {{800, 640}, "(0.0,0.109375)\n"},  // aspect 1.25: my = 0.5 * (1 - 1.25 / 1.6)
      {{2000, 1000}, "(9.9999994e-2,0.0)\n"},  // aspect 2: 1.6f / 2 rounds up, so mx < 0.1
  };
  for (const auto& c : cases) {
    // The window size is written to the shared variable that letterboxQuad reads, and stdout is
    // captured around the call to compare the printed line.
    fw::windowSizeVar().write(c.window);
    ::testing::internal::CaptureStdout();
    letterboxQuad();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), c.line);
  }
  // renderTargets is called again once the window size has been changed by the cases above.
  renderTargets();
}

}  // namespace
}  // namespace quill::show
