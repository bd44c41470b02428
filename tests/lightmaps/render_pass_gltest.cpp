/*
 * Runs renderLightmapTexture in a real GL context and checks its effects: the pixels it leaves in
 * either target texture, the GL state it restores, and the errors it raises for an empty texture
 * cell or an unknown overlay. It also checks the exact order of its GL calls, by mapping a call
 * trace back onto RecordingGl's Call form. Each test starts with a fake audio clock at scene time
 * 0, a black clear colour and a 320 by 200 viewport. Expected noise-film pixels are rebuilt on the
 * CPU from the byte noise table.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "audio/fake_audio.hpp"
#include "audio/noise.hpp"
#include "framework/glext.hpp"
#include "framework/shader.hpp"
#include "framework/texture.hpp"
#include "../common/gl_trace.hpp"
#include "lightmap_gl_context.hpp"
#include "lightmaps/patterns.hpp"
#include "lightmaps/render_pass.hpp"
#include "lightmaps/shared.hpp"
#include "render_pass_calls.hpp"
#include "state/cells.hpp"

namespace quill::lightmaps {
namespace {

namespace ext = fw::ext;
constexpr int side = lightmapSide;

using Rgb8 = std::array<int, 3>;

// A lightmap texture's pixels as GL holds them: RGB, bottom row first.
struct TargetPixels {
  std::vector<unsigned char> rgb;
  Rgb8 at(int x, int y) const {
    // Rows are side pixels of three bytes with no padding, because readTarget packs with alignment
    // 1; y counts from the bottom row.
    const std::size_t i = (std::size_t(y) * side + std::size_t(x)) * 3;
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
  }
};

TargetPixels readTarget(bool second) {
  TargetPixels p;
  p.rgb.resize(std::size_t(side) * side * 3);
  glBindTexture(GL_TEXTURE_2D, state::lightmapTextureVars()[second ? 1 : 0].read());
  // Alignment 1 keeps the rows tightly packed, matching the index that at() computes.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, p.rgb.data());
  return p;
}

// A program that paints everything magenta: drawn under it, nothing keeps its colour.
GLhandleARB magentaProgram() {
  auto compile = [](GLenum kind, const char* text) {
    const GLhandleARB shader = ext::glCreateShaderObjectARB(kind);
    ext::glShaderSourceARB(shader, 1, &text, nullptr);
    ext::glCompileShaderARB(shader);
    return shader;
  };
  const GLhandleARB program = ext::glCreateProgramObjectARB();
  // ftransform keeps the fixed-function vertex position, so only the colour is forced.
  ext::glAttachObjectARB(program, compile(GL_VERTEX_SHADER_ARB, "void main() { gl_Position = ftransform(); }"));
  ext::glAttachObjectARB(program,
                         compile(GL_FRAGMENT_SHADER_ARB, "void main() { gl_FragColor = vec4(1.0, 0.0, 1.0, 1.0); }"));
  ext::glLinkProgramARB(program);
  return program;
}

void quad(float x0, float y0, float x1, float y1) {
  // Corners go counter-clockwise on screen, so the quad is front-facing under GL's default
  // winding.
  glBegin(GL_QUADS);
  glVertex2f(x0, y0);
  glVertex2f(x1, y0);
  glVertex2f(x1, y1);
  glVertex2f(x0, y1);
  glEnd();
}

void whiteEverywhere() {
  glColor3f(1.0f, 1.0f, 1.0f);
  quad(-1.0f, -1.0f, 1.0f, 1.0f);
}

class RenderPass : public ::testing::Test {
 protected:
  void SetUp() override {
    test::useLightmapContext();
    clock = &audio::useFakeAudio();
    clock->setSceneMs(0.0f);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glViewport(0, 0, 320, 200);
  }

  audio::FakeAudio* clock = nullptr;
};

TEST_F(RenderPass, WithoutFilmsTheTargetHoldsExactlyTheDrawingOnAClearedTarget) {
  // Leftovers the pass must not draw under: culling, odd matrices, a shader
  // program, a blue current colour and an old picture in the target.
  renderLightmapTexture(0.0f, false, std::nullopt, whiteEverywhere);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glScalef(0.5f, 0.25f, 1.0f);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glTranslatef(0.3f, 0.1f, 0.0f);
  ext::glUseProgramObjectARB(magentaProgram());
  fw::currentProgramVar().write(std::string("magenta"));
  glColor3f(0.0f, 0.0f, 1.0f);

  renderLightmapTexture(0.0f, false, std::nullopt, [] {
    // Clockwise, so a back face if culling were on; in the starting colour.
    glBegin(GL_QUADS);
    glVertex2f(-1.0f, -1.0f);
    glVertex2f(-1.0f, 1.0f);
    glVertex2f(0.0f, 1.0f);
    glVertex2f(0.0f, -1.0f);
    glEnd();
    glColor3f(0.25f, 0.5f, 0.75f);
    quad(0.0f, -1.0f, 1.0f, 0.0f);
  });

  const TargetPixels p = readTarget(false);
  std::size_t wrong = 0;
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      // Left half white: the pass reset the colour to white, drew the clockwise quad despite
      // culling, and had no program bound. The lower-right quarter is 0.25, 0.5, 0.75 times 255 =
      // 63.75, 127.5, 191.25, stored as 64, 128, 191. The upper right is cleared black. Any
      // leftover scale or translate would move these borders.
      const Rgb8 want = x < side / 2 ? Rgb8{255, 255, 255} : y < side / 2 ? Rgb8{64, 128, 191} : Rgb8{0, 0, 0};
      wrong += p.at(x, y) != want;
    }
  EXPECT_EQ(wrong, 0u);
  // The framework's record of the current program is emptied as well as GL's binding.
  EXPECT_FALSE(fw::currentProgramVar().read().has_value());
  GLint program = -1;
  glGetIntegerv(GL_CURRENT_PROGRAM, &program);
  EXPECT_EQ(program, 0);
}

struct FilmCase {
  const char* what;
  float noiseLevel;
  std::optional<std::string> overlay;
};

TEST_F(RenderPass, RestoresViewportAndWindowWithDepthTestOnAndCullingTexturingBlendingOff) {
  const FilmCase cases[] = {{"no film", 0.0f, std::nullopt}, {"noise", 0.3f, std::nullopt}, {"overlay", 0.0f, "halfgrey"}};
  for (const FilmCase& c : cases) {
    // Each case sets the opposite of what the pass must leave: an odd viewport, culling on, depth
    // test off, GL_ALWAYS.
    glViewport(3, 5, 800, 600);
    glEnable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDepthFunc(GL_ALWAYS);
    renderLightmapTexture(c.noiseLevel, false, c.overlay, whiteEverywhere);
    std::array<GLint, 4> viewport{};
    glGetIntegerv(GL_VIEWPORT, viewport.data());
    EXPECT_EQ(viewport, (std::array<GLint, 4>{3, 5, 800, 600})) << c.what;
    GLint framebuffer = -1, depthFunc = 0, matrixMode = 0, equation = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING_EXT, &framebuffer);
    glGetIntegerv(GL_DEPTH_FUNC, &depthFunc);
    glGetIntegerv(GL_MATRIX_MODE, &matrixMode);
    glGetIntegerv(GL_BLEND_EQUATION, &equation);
    EXPECT_EQ(framebuffer, 0) << c.what;
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST)) << c.what;
    EXPECT_EQ(depthFunc, GL_LESS) << c.what;
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE)) << c.what;
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D)) << c.what;
    EXPECT_FALSE(glIsEnabled(GL_BLEND)) << c.what;
    EXPECT_EQ(equation, GL_FUNC_ADD) << c.what;
    EXPECT_EQ(matrixMode, GL_MODELVIEW) << c.what;
    std::array<GLfloat, 16> projection{};
    glGetFloatv(GL_PROJECTION_MATRIX, projection.data());
    // An orthographic matrix for -1..1 on every axis has 2 / 2 = 1 at index 0 and -2 / 2 = -1 at
    // index 10.
    EXPECT_EQ(projection[10], -1.0f) << c.what;  // the unit orthographic projection
    EXPECT_EQ(projection[0], 1.0f) << c.what;
  }
}

TEST_F(RenderPass, SecondTargetRendersIntoTheOtherTexture) {
  renderLightmapTexture(0.0f, false, std::nullopt, [] {
    glColor3f(1.0f, 0.0f, 0.0f);
    quad(-1.0f, -1.0f, 1.0f, 1.0f);
  });
  renderLightmapTexture(0.0f, true, std::nullopt, [] {
    glColor3f(0.0f, 0.0f, 1.0f);
    quad(-1.0f, -1.0f, 1.0f, 1.0f);
  });
  EXPECT_NE(state::lightmapTextureVars()[0].read(), state::lightmapTextureVars()[1].read());
  // Pixel (700, 300) lies inside both full-target quads, so red in texture 0 shows the second pass
  // left it alone.
  EXPECT_EQ(readTarget(false).at(700, 300), (Rgb8{255, 0, 0}));
  EXPECT_EQ(readTarget(true).at(700, 300), (Rgb8{0, 0, 255}));
}

TEST_F(RenderPass, AnEmptyLightmapCellIsAnErrorNamingIt) {
  const GLuint texture = state::lightmapTextureVars()[1].read();
  // With cell 1 empty the pass must fail, and the message names that cell.
  state::lightmapTextureVars()[1].clear();
  try {
    renderLightmapTexture(0.0f, true, std::nullopt, whiteEverywhere);
    ADD_FAILURE() << "no error";
  } catch (const InternalError& e) {
    EXPECT_NE(std::string(e.what()).find("lightmapTextureVars[1]"), std::string::npos) << e.what();
  }
  // The window framebuffer is bound back and the emptied cell refilled, so later tests find both
  // textures and the window.
  ext::glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
  createLightmapTextures();  // fills only the empty cell
  // The refill makes a new texture, different from the old one and from cell 0.
  EXPECT_NE(state::lightmapTextureVars()[1].read(), texture);
  EXPECT_NE(state::lightmapTextureVars()[0].read(), state::lightmapTextureVars()[1].read());
}

TEST_F(RenderPass, TheNoiseFilmAddsTheNoiseTextureFourTimesOverAtTheClocksOffset) {
  clock->setSceneMs(1234.0f);
  const float level = 0.5f;
  renderLightmapTexture(level, false, std::nullopt, [] {});
  const TargetPixels p = readTarget(false);
  // Scene time 1234 gives noise origins at entry 1567 and at round(4565.8 + 517) = 5083.
  const float n1 = audio::noiseFloatAt(roundToInt(1234.0f + 333.0f));
  const float n2 = audio::noiseFloatAt(roundToInt(3.7f * 1234.0f + 517.0f));
  const std::uint8_t* noise = audio::noiseByteTable();
  std::size_t wrong = 0;
  for (int y = 0; y < side; y += 3)
    for (int x = 0; x < side; x += 3) {
      // s runs to the right, t downwards, four repeats over the target.
      const double s = n1 + 4.0 * (x + 0.5) / side;
      // Row y counts from the bottom, so t starts 4 repeats above n2 and falls as y rises.
      const double t = n2 + 4.0 - 4.0 * (y + 0.5) / side;
      // The fractional part times 256 picks a texel in the 256-wide table: s = 2.3 gives floor(0.3
      // * 256) = 76.
      const int i = int(std::floor((s - std::floor(s)) * 256.0));
      const int j = int(std::floor((t - std::floor(t)) * 256.0));
      // Adding level times the byte to the cleared black target: level 0.5 and byte 200 expect 100
      // in red, within 1.
      const int want = int(std::lround(level * noise[j * 256 + i]));
      wrong += std::abs(p.at(x, y)[0] - want) > 1;
    }
  // Sampling every third pixel, fewer than about one sample in a hundred may miss.
  EXPECT_LT(wrong, std::size_t(side / 3 * side / 3 / 100)) << "pixels off the noise texture";

  // Zero, negative and NaN levels all skip the film, because passCalls adds it only for level > 0,
  // which NaN fails.
  for (float off : {0.0f, -0.5f, std::nanf("")}) {
    renderLightmapTexture(off, false, std::nullopt, [] {});
    EXPECT_EQ(readTarget(false).at(321, 654), (Rgb8{0, 0, 0})) << off;
  }
}

TEST_F(RenderPass, TheDarkeningFilmTakesSourceTimesOneMinusSourceAndDrifts) {
  const struct {
    float sceneMs;
    int leftHalf, rightHalf;  // over a white picture
  } cases[] = {{0.0f, 255, 191}, {5000.0f, 191, 255}};
  for (const auto& c : cases) {
    clock->setSceneMs(c.sceneMs);
    renderLightmapTexture(0.0f, false, std::string("halfgrey"), whiteEverywhere);
    const TargetPixels p = readTarget(false);
    for (int y : {100, 500, 900}) {
      EXPECT_NEAR(p.at(200, y)[1], c.leftHalf, 1) << c.sceneMs;
      EXPECT_NEAR(p.at(800, y)[1], c.rightHalf, 1) << c.sceneMs;
    }
  }
}

TEST_F(RenderPass, AnUnregisteredOverlayFailsWithTheLookupsError) {
  try {
    renderLightmapTexture(0.0f, false, std::string("nothing.png"), whiteEverywhere);
    FAIL() << "no error";
  } catch (const IoError& e) {
    // The texture lookup's own IoError passes through the pass unchanged.
    EXPECT_STREQ(e.what(), "texture 'nothing.png' not found!");
  }
  // The blend equation and the window framebuffer are put back by hand for the tests that follow.
  ext::glBlendEquationEXT(GL_FUNC_ADD_EXT);
  ext::glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
}

// A traced GL call as the recording of Immediate writes it; GL's extra
// arguments (the framebuffer target, the texture target) must be the pass's.
std::optional<test::Call> asRecorded(const test::GlCall& c) {
  using test::Op;
  // Listed names map straight to their Op with GL's arguments. Other names, and framebuffer calls
  // on any target but GL_FRAMEBUFFER_EXT, give nullopt, which the test reports as a stray call.
  const std::vector<double>& a = c.args;
  const auto call = [](Op op, std::vector<double> args) {
    test::Call out{op, {}};
    std::copy(args.begin(), args.end(), out.args.begin());
    return std::optional<test::Call>(out);
  };
  static const std::map<std::string, Op> plain{
      {"glBegin", Op::Begin},           {"glEnd", Op::End},
      {"glColor3f", Op::Color3},        {"glColor4f", Op::Color4},
      {"glVertex2f", Op::Vertex},       {"glTexCoord2f", Op::TexCoord},
      {"glEnable", Op::Enable},         {"glDisable", Op::Disable},
      {"glBlendFunc", Op::BlendFunc},   {"glBlendEquationEXT", Op::BlendEquation},
      {"glDepthFunc", Op::DepthFunc},   {"glMatrixMode", Op::MatrixMode},
      {"glLoadIdentity", Op::LoadIdentity}, {"glRotatef", Op::Rotate},
      {"glScalef", Op::Scale},          {"glViewport", Op::Viewport},
      {"glClear", Op::Clear},
  };
  if (auto it = plain.find(c.function); it != plain.end()) return call(it->second, a);
  // glLoadMatrixf's 16 floats hold the diagonal at 0, 5, 10 and 15, which is what loadMatrix
  // records.
  if (c.function == "glLoadMatrixf") return call(Op::LoadMatrix, {a[0], a[5], a[10], a[15]});
  // Only a viewport query maps to GetViewport; any other glGetIntegerv counts as stray.
  if (c.function == "glGetIntegerv" && a[0] == GL_VIEWPORT) return call(Op::GetViewport, {});
  if (c.function == "glBindTexture" && a[0] == GL_TEXTURE_2D) return call(Op::Bind, {a[1]});
  // Only binding program 0 maps; binding a real program counts as stray.
  if (c.function == "glUseProgramObjectARB" && a[0] == 0) return call(Op::UseNoProgram, {});
  // The emptiness check comes first, so argument-less calls never read a[0].
  if (a.empty() || a[0] != GL_FRAMEBUFFER_EXT) return std::nullopt;
  if (c.function == "glBindFramebufferEXT") return call(Op::BindFramebuffer, {a[1]});
  if (c.function == "glFramebufferTexture2DEXT") return call(Op::FramebufferTexture, {a[1], a[2], a[3], a[4]});
  if (c.function == "glFramebufferRenderbufferEXT") return call(Op::FramebufferRenderbuffer, {a[1], a[2], a[3]});
  return std::nullopt;
}

// The calls that reach GL, direct ones included, are the pass's sequence and
// nothing else.
TEST_F(RenderPass, ItsCallsReachGlInTheirOrderAndNoOthers) {
  const test::PassNames names{state::framebufferVar().read(), state::lightmapTextureVars()[0].read(),
                              state::lightmapTextureVars()[1].read(), state::noiseTextureVar().read(),
                              fw::findTexture("halfgrey").tex_object};
  for (const test::PassCase& c : test::passCases()) {
    glViewport(3, 5, 800, 600);
    // The drawing action moves the clock from 0 to 1234 ms, so the films must take the scene time
    // after drawing, as passCalls expects.
    clock->setSceneMs(0.0f);
    std::vector<test::GlCall> traced;
    {
      // The trace lives only inside this block, so it holds just the pass's calls.
      test::GlTrace trace;
      renderLightmapTexture(c.noiseLevel, c.second, c.overlay, [this] {
        glBegin(GL_POINTS);
        glEnd();
        clock->setSceneMs(1234.0f);
      });
      traced = trace.calls;
    }
    std::vector<test::Call> calls;
    for (const test::GlCall& call : traced) {
      if (const std::optional<test::Call> recorded = asRecorded(call)) {
        calls.push_back(*recorded);
      } else {
        ADD_FAILURE() << c.what << ": a call the pass does not make: " << test::glCallText(call);
      }
    }
    EXPECT_EQ(calls, test::passCalls(names, c, 1234.0f, {3, 5, 800, 600})) << c.what;
  }
}

// What the trace above would miss if it saw only the pass's own list: a GL
// call in another library the pass links, an extension entry point the pass
// does not use.
TEST_F(RenderPass, TheTraceSeesCallsBeyondThePasssOwn) {
  struct Case {
    const char* what;
    void (*action)();
    const char* call;
  };
  // Each action makes a GL call that is absent from the pass's sequence; finding it in the trace
  // shows such a call would be caught.
  const Case cases[] = {
      {"the framework's texture read", [] { readLightmapPixels(false); }, "glGetTexImage"},
      {"a texture unit switch", [] { ext::glActiveTextureARB(GL_TEXTURE0); }, "glActiveTextureARB"},
  };
  for (const Case& c : cases) {
    test::GlTrace trace;
    c.action();
    EXPECT_TRUE(std::any_of(trace.calls.begin(), trace.calls.end(),
                            [&](const test::GlCall& call) { return call.function == c.call; }))
        << c.what;
  }
}

TEST_F(RenderPass, APatternDrawsItsCellsWhereTheGridPutsThem) {
  renderLightmapTexture(0.0f, false, std::nullopt, [] { drawNoiseTriangles(1.0f); });
  const TargetPixels p = readTarget(false);
  // Triangle cell (0, 0) takes noise entries 0, 1 and 2, as in the pure pattern test.
  const Rgb c = hslToRgb(noiseHsl(0.0f, 0.1f, audio::noiseFloatAt(0), audio::noiseFloatAt(1), audio::noiseFloatAt(2)));
  const Rgb8 want{int(std::lround(c.r * 255)), int(std::lround(c.g * 255)), int(std::lround(c.b * 255))};
  // Cell (0, 0) is the lower-left 40.96 pixels square; its triangle fills the lower-left half.
  for (int k = 0; k < 3; ++k) EXPECT_NEAR(p.at(8, 8)[std::size_t(k)], want[std::size_t(k)], 1) << k;
  // Pixel (35, 35) is inside cell (0, 0), but x + y = 70 puts it above the diagonal, in the black
  // half.
  EXPECT_EQ(p.at(35, 35), (Rgb8{0, 0, 0}));
}

}  // namespace
}  // namespace quill::lightmaps
