/*
 * Runs doAllPostprocessing on a real GL context with small scene, pass and layer steps. It checks
 * the framebuffer, attachment and texture-unit calls the chain makes, the GL state each step's
 * action sees, and the colours left in textures A and B and in the window. Each step records what
 * it sees through look() into the fixture's seen list, then clears or additively blends a known
 * colour, so every final pixel is a sum that traces the ping-pong between A and B. TraceScope
 * swaps four extension entry points for recording wrappers while it lives. The last tests call
 * runRenderStep directly to see what a single step restores.
 */
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "../common/gl_query.hpp"
#include "../common/postprocess_gl_context.hpp"
#include "framework/gl_state.hpp"
#include "framework/shader.hpp"
#include "show/parts/draw_helpers.hpp"
#include "show/postprocess.hpp"

namespace quill::show {
namespace {

using namespace quill::test;
namespace ext = fw::ext;

// --- A trace of the chain's framebuffer and texture-unit calls ---------------

std::vector<std::string>* chainTrace = nullptr;
// Framebuffers, textures and renderbuffers are numbered separately.
std::map<GLuint, std::string> framebufferNames;
std::map<GLuint, std::string> textureNames;
std::map<GLuint, std::string> renderbufferNames;
// TraceScope saves the real entry points here; each traced wrapper records its call and then
// forwards to them, so GL still does the work.
PFNGLBINDFRAMEBUFFEREXTPROC realBind = nullptr;
PFNGLFRAMEBUFFERTEXTURE2DEXTPROC realColour = nullptr;
PFNGLFRAMEBUFFERRENDERBUFFEREXTPROC realDepth = nullptr;
PFNGLACTIVETEXTUREARBPROC realUnit = nullptr;

// Falls back to the raw id, so an unexpected object still shows up in the trace instead of being
// hidden.
std::string nameOf(const std::map<GLuint, std::string>& names, GLuint object) {
  const auto it = names.find(object);
  return it == names.end() ? std::to_string(object) : it->second;
}

void APIENTRY tracedBind(GLenum target, GLuint framebuffer) {
  chainTrace->push_back("bind " + nameOf(framebufferNames, framebuffer));
  realBind(target, framebuffer);
}

void APIENTRY tracedColour(GLenum target, GLenum attachment, GLenum textarget, GLuint texture,
                           GLint level) {
  chainTrace->push_back("colour " + nameOf(textureNames, texture));
  realColour(target, attachment, textarget, texture, level);
}

void APIENTRY tracedDepth(GLenum target, GLenum attachment, GLenum rbtarget, GLuint buffer) {
  chainTrace->push_back("depth " + nameOf(renderbufferNames, buffer));
  realDepth(target, attachment, rbtarget, buffer);
}

// Records the unit as an index, so GL_TEXTURE0 appears as unit 0.
void APIENTRY tracedUnit(GLenum unit) {
  chainTrace->push_back("unit " + std::to_string(unit - GL_TEXTURE0));
  realUnit(unit);
}

// Routes the four entry points through the trace while it lives.
class TraceScope {
 public:
  // The real pointers are saved before the wrappers are installed; in the other order the wrappers
  // would be saved and would call themselves.
  explicit TraceScope(std::vector<std::string>& into) {
    chainTrace = &into;
    realBind = ext::glBindFramebufferEXT;
    realColour = ext::glFramebufferTexture2DEXT;
    realDepth = ext::glFramebufferRenderbufferEXT;
    realUnit = ext::glActiveTextureARB;
    ext::glBindFramebufferEXT = tracedBind;
    ext::glFramebufferTexture2DEXT = tracedColour;
    ext::glFramebufferRenderbufferEXT = tracedDepth;
    ext::glActiveTextureARB = tracedUnit;
  }
  // Puts the saved pointers back and drops the trace target, so calls after the scope go straight
  // to GL and never write into a vector that no longer exists.
  ~TraceScope() {
    ext::glBindFramebufferEXT = realBind;
    ext::glFramebufferTexture2DEXT = realColour;
    ext::glFramebufferRenderbufferEXT = realDepth;
    ext::glActiveTextureARB = realUnit;
    chainTrace = nullptr;
  }
  // Copying is deleted, so exactly one scope owns each swap of the global pointers.
  TraceScope(const TraceScope&) = delete;
  TraceScope& operator=(const TraceScope&) = delete;
};

// --- What a step's action sees when it runs ----------------------------------

struct Seen {
  // GL never reports -1 as a binding or a unit, so a field that was never filled fails the
  // comparisons.
  GLint framebuffer = -1;
  GLint texture = -1;  // bound to GL_TEXTURE_2D on the active unit
  GLint unit = -1;
  std::array<GLint, 4> viewport{};
  GLboolean depthTest = GL_FALSE;
  GLboolean depthMask = GL_FALSE;
  GLint depthFunc = 0;
  GLboolean texture2D = GL_FALSE;
  GLint wrapS = 0;
  GLint wrapT = 0;
};

// Reads the current binding, unit, viewport, depth and texturing state, plus the wrap modes of the
// texture bound on the active unit.
Seen look() {
  Seen s;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING_EXT, &s.framebuffer);
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &s.texture);
  glGetIntegerv(GL_ACTIVE_TEXTURE, &s.unit);
  // Stored as an index, so it compares with 0 in the same way as the traced units.
  s.unit -= GL_TEXTURE0;
  glGetIntegerv(GL_VIEWPORT, s.viewport.data());
  s.depthTest = glIsEnabled(GL_DEPTH_TEST);
  glGetBooleanv(GL_DEPTH_WRITEMASK, &s.depthMask);
  glGetIntegerv(GL_DEPTH_FUNC, &s.depthFunc);
  s.texture2D = glIsEnabled(GL_TEXTURE_2D);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &s.wrapS);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &s.wrapT);
  return s;
}

// With texturing off and GL_ONE, GL_ONE blending, the quad adds c to every pixel of the target,
// which keeps the expected colours simple sums. Blending is switched off again so later steps draw
// without it.
void addColour(Rgb8 c) {
  glDisable(GL_TEXTURE_2D);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE);
  glColor4ub(static_cast<GLubyte>(c[0]), static_cast<GLubyte>(c[1]), static_cast<GLubyte>(c[2]),
             255);
  drawPlainQuad();
  glDisable(GL_BLEND);
}

// Offscreen steps draw into the whole picture-sized texture; the last step draws into the window
// with the picture raised by pictureBottom, leaving the letterbox bars.
const std::array<GLint, 4> offscreenViewport{0, 0, pictureWidth, pictureHeight};
const std::array<GLint, 4> windowViewport{0, pictureBottom, pictureWidth, pictureHeight};
// Grey 77 fills both textures before each test, so a texture that no step wrote keeps this colour
// and is easy to tell apart.
const Rgb8 stale{77, 77, 77};
const Rgb8 black{0, 0, 0};

class PostprocessChainTest : public ::testing::Test {
 protected:
  // Gives the fixture's objects the names A, B, F and D, makes the window black and both textures
  // stale, then resets the GL state so every test starts from the same state.
  void SetUp() override {
    targets = renderTargets();
    framebufferNames = {{0, "0"}, {targets.framebuffer, "F"}};
    textureNames = {{targets.textureA, "A"}, {targets.textureB, "B"}};
    renderbufferNames = {{0, "0"}, {targets.depth, "D"}};
    clearWindow();
    fillTexture(targets.textureA, stale);
    fillTexture(targets.textureB, stale);
    fw::resetGLState();
    fw::useNoProgram();  // the steps here draw with the fixed pipeline, whatever ran before
  }

  // The scene: clears colour and depth to a known colour.
  RenderStep scene(Rgb8 c) {
    // Records the state first, so seen holds what the chain set up before the action drew
    // anything.
    return NormalRender{[this, c] {
      seen.push_back(look());
      glClearColor(c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }};
  }

  // A pass: copies the sampled picture and adds a colour to it.
  RenderStep pass(Rgb8 add) {
    // Draws the bound source texture in white so it is copied unchanged, then adds the pass's
    // colour.
    return PostProcess_{[this, add] {
      seen.push_back(look());
      glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
      fullscreenQuad();
      addColour(add);
    }};
  }

  // A layer: adds a colour on top of whatever its target holds.
  RenderStep layer(Rgb8 add) {
    return NormalRender{[this, add] {
      seen.push_back(look());
      // Only depth is cleared, so the colour already in the target stays and the layer's colour is
      // added on top of it.
      glClear(GL_DEPTH_BUFFER_BIT);
      addColour(add);
    }};
  }

  void expectPicture(Rgb8 a, Rgb8 b, Rgb8 window) {
    expectColour(textureCentre(targets.textureA), a, "texture A");
    expectColour(textureCentre(targets.textureB), b, "texture B");
    // The window is read at its centre, inside the picture area.
    expectColour(windowPixel(windowWidth / 2, windowHeight / 2), window, "window");
    // The letterbox bars stay as the window was cleared.
    expectColour(windowPixel(windowWidth / 2, pictureBottom / 2), black, "lower bar");
    expectColour(windowPixel(windowWidth / 2, windowHeight - pictureBottom / 2), black,
                 "upper bar");
  }

  // An offscreen step must see framebuffer F and the given texture bound, in the picture-sized
  // viewport.
  void expectOffscreen(const Seen& s, GLuint source, bool normal) {
    EXPECT_EQ(s.framebuffer, static_cast<GLint>(targets.framebuffer));
    EXPECT_EQ(s.texture, static_cast<GLint>(source));
    EXPECT_EQ(s.viewport, offscreenViewport);
    expectKindState(s, normal);
  }

  // The last step draws to framebuffer 0 on unit 0, in the window viewport.
  void expectToWindow(const Seen& s, GLuint source, bool normal) {
    EXPECT_EQ(s.framebuffer, 0);
    EXPECT_EQ(s.unit, 0);
    EXPECT_EQ(s.texture, static_cast<GLint>(source));
    EXPECT_EQ(s.viewport, windowViewport);
    expectKindState(s, normal);
  }

  // Both kinds see clamped wrapping. A normal step gets depth testing and writing with GL_LESS; a
  // post-process step gets no depth, texturing on and unit 0.
  static void expectKindState(const Seen& s, bool normal) {
    EXPECT_EQ(s.wrapS, GL_CLAMP);
    EXPECT_EQ(s.wrapT, GL_CLAMP);
    if (normal) {
      EXPECT_TRUE(s.depthTest);
      EXPECT_TRUE(s.depthMask);
      EXPECT_EQ(s.depthFunc, GL_LESS);
    } else {
      EXPECT_FALSE(s.depthTest);
      EXPECT_FALSE(s.depthMask);
      EXPECT_TRUE(s.texture2D);
      EXPECT_EQ(s.unit, 0);
    }
  }

  RenderTargets targets;
  std::vector<Seen> seen;
};

// The scene clears B to (10,0,0) while A is bound. The pass samples B and writes A, giving
// (10,20,0). The final pass samples A and draws it to the window, adding (0,0,30).
TEST_F(PostprocessChainTest, ThreeStepsSceneColouringBlur) {
  std::vector<std::string> calls;
  {
    TraceScope scope(calls);
    doAllPostprocessing({scene({10, 0, 0}), pass({0, 20, 0}), pass({0, 0, 30})});
  }
  const std::vector<std::string> expectedCalls{
      "bind F",   "colour A", "depth D",                 // the frame's attachments
      "colour B", "depth D",                             // scene into B with depth
      "colour A", "depth 0",  "unit 0",                  // colouring B -> A, no depth
      "bind 0",   "unit 0",   "unit 0",                  // blur to the window
      "bind 0"};
  EXPECT_EQ(calls, expectedCalls);

  ASSERT_EQ(seen.size(), 3u);
  expectOffscreen(seen[0], targets.textureA, true);
  expectOffscreen(seen[1], targets.textureB, false);
  expectToWindow(seen[2], targets.textureA, false);
  expectPicture({10, 20, 0}, {10, 0, 0}, {10, 20, 30});
}

// The layer after a pass draws back into A, the texture the pass just wrote, so A ends at
// (10,20,0)+(0,0,40) and the window at that plus (5,5,5).
TEST_F(PostprocessChainTest, FourStepsLayerDrawsOnTopOfTheColouredPicture) {
  std::vector<std::string> calls;
  {
    TraceScope scope(calls);
    doAllPostprocessing(
        {scene({10, 0, 0}), pass({0, 20, 0}), layer({0, 0, 40}), pass({5, 5, 5})});
  }
  const std::vector<std::string> expectedCalls{
      "bind F",   "colour A", "depth D",  "colour B", "depth D", "colour A", "depth 0",
      "unit 0",   "colour A", "depth D",  // the layer targets A again, depth attached
      "bind 0",   "unit 0",   "unit 0",   "bind 0"};
  EXPECT_EQ(calls, expectedCalls);

  ASSERT_EQ(seen.size(), 4u);
  expectOffscreen(seen[2], targets.textureB, true);
  expectToWindow(seen[3], targets.textureA, false);
  expectPicture({10, 20, 40}, {10, 0, 0}, {15, 25, 45});
}

// Traced by colour: B=(10,0,0), then A=(10,20,0), the layer makes A (10,20,40), pass 2 writes
// B=(40,20,40), layer 2 makes B (40,50,40), and the final pass adds (5,5,5) to B.
TEST_F(PostprocessChainTest, SixStepsPingPongBackAndForth) {
  doAllPostprocessing({scene({10, 0, 0}), pass({0, 20, 0}), layer({0, 0, 40}),
                       pass({30, 0, 0}), layer({0, 30, 0}), pass({5, 5, 5})});
  ASSERT_EQ(seen.size(), 6u);
  expectOffscreen(seen[3], targets.textureA, false);  // pass 2 samples A, writes B
  expectOffscreen(seen[4], targets.textureA, true);   // layer 2 into B
  expectToWindow(seen[5], targets.textureB, false);   // the blur samples B
  expectPicture({10, 20, 40}, {40, 50, 40}, {45, 55, 45});
}

// The passes write A, then B, then the window: A=(10,20,0), B=(10,20,30), and the window gets
// B+(5,5,5).
TEST_F(PostprocessChainTest, ConsecutivePassesAlternateAndComeBackToThePair) {
  doAllPostprocessing({scene({10, 0, 0}), pass({0, 20, 0}), pass({0, 0, 30}), pass({5, 5, 5})});
  expectOffscreen(seen[2], targets.textureA, false);
  expectToWindow(seen[3], targets.textureB, false);
  expectPicture({10, 20, 0}, {10, 20, 30}, {15, 25, 35});
}

// A single step is already the last one, so it draws to the window and samples B, which holds
// (90,0,0) from the fill above; A is never touched.
TEST_F(PostprocessChainTest, OneStepSamplesWhatBStillHolds) {
  fillTexture(targets.textureB, {90, 0, 0});
  fw::resetGLState();
  doAllPostprocessing({pass({0, 0, 5})});
  expectToWindow(seen.at(0), targets.textureB, false);
  expectPicture(stale, {90, 0, 0}, {90, 0, 5});
}

TEST_F(PostprocessChainTest, ChainDrawsTheQuadOfAPostProcessStep) {
  // The action only sets the colour; the chain's quad copies the picture with it.
  const RenderStep halve = PostProcess{[] { glColor4f(0.5f, 0.5f, 0.5f, 1.0f); }};
  // The scene's (100,60,20) times 0.5 lands in A as (50,30,10), and the last pass copies A to the
  // window unchanged.
  doAllPostprocessing({scene({100, 60, 20}), halve, pass({0, 0, 0})});
  expectPicture({50, 30, 10}, {100, 60, 20}, {50, 30, 10});
}

TEST_F(PostprocessChainTest, SourceIsBoundOnTheUnitAnEarlierActionLeftActive) {
  const RenderStep leaveUnit1 = NormalRender{[] {
    glClear(GL_COLOR_BUFFER_BIT);
    ext::glActiveTextureARB(GL_TEXTURE1);
  }};
  GLint onUnit1 = -1;
  const RenderStep inspect = PostProcess_{[&onUnit1] {
    ext::glActiveTextureARB(GL_TEXTURE1);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &onUnit1);
    ext::glActiveTextureARB(GL_TEXTURE0);
  }};
  doAllPostprocessing({leaveUnit1, inspect, pass({0, 0, 0})});
  EXPECT_EQ(onUnit1, static_cast<GLint>(targets.textureB));
  // Unbinds B from unit 1 and goes back to unit 0, so later tests do not find the texture still
  // bound there.
  ext::glActiveTextureARB(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, 0);
  ext::glActiveTextureARB(GL_TEXTURE0);
}

TEST_F(PostprocessChainTest, EmptyListMakesNoCallAndReadsNoCell) {
  // A state no step would leave behind: unit 2, texture matrix mode, odd viewport.
  ext::glActiveTextureARB(GL_TEXTURE2);
  glMatrixMode(GL_TEXTURE);
  glViewport(1, 2, 3, 4);
  // The cells that hold the render targets are emptied, so the empty list runs with nothing stored
  // in them.
  state::framebufferVar().clear();
  state::renderTextureAVar().clear();
  state::renderTextureBVar().clear();
  state::depthBufferVar().clear();

  std::vector<std::string> calls;
  {
    TraceScope scope(calls);
    EXPECT_NO_THROW(doAllPostprocessing({}));
  }
  EXPECT_TRUE(calls.empty());
  GLint unit = 0, mode = 0;
  std::array<GLint, 4> viewport{};
  glGetIntegerv(GL_ACTIVE_TEXTURE, &unit);
  glGetIntegerv(GL_MATRIX_MODE, &mode);
  glGetIntegerv(GL_VIEWPORT, viewport.data());
  EXPECT_EQ(unit, GL_TEXTURE2);
  EXPECT_EQ(mode, GL_TEXTURE);
  EXPECT_EQ(viewport, (std::array<GLint, 4>{1, 2, 3, 4}));
  renderTargets();  // fills the cells again for the tests after this one
  ext::glActiveTextureARB(GL_TEXTURE0);
}

// --- PostProcess restores what its preparation changed -----------------------

TEST_F(PostprocessChainTest, PostProcessStepRestoresBothMatrices) {
  // A skewed frustum and a rotated, translated modelview give matrices that the step's own 2D
  // setup cannot match by chance.
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glFrustum(-0.3, 0.2, -0.1, 0.15, 0.5, 30.0);
  const auto projection = glMatrix(GL_PROJECTION_MATRIX);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glTranslatef(0.25f, -1.5f, -4.0f);
  glRotatef(33.0f, 0.2f, 1.0f, 0.1f);
  const auto modelview = glMatrix(GL_MODELVIEW_MATRIX);
  glMatrixMode(GL_TEXTURE);  // the step leaves modelview selected whatever came before

  std::array<GLfloat, 16> projectionInside{};
  std::array<GLfloat, 16> modelviewInside{};
  bool viewportRan = false;
  runRenderStep(PostProcess{[&] {
                  projectionInside = glMatrix(GL_PROJECTION_MATRIX);
                  modelviewInside = glMatrix(GL_MODELVIEW_MATRIX);
                }},
                [&viewportRan] { viewportRan = true; });

  EXPECT_TRUE(viewportRan);
  // Inside: the 2D box (x -1..1, y -0.625..0.625) and an identity modelview.
  EXPECT_FLOAT_EQ(projectionInside[0], 1.0f);
  // For the box x -1..1 and y -0.625..0.625, the scales are 2/2 = 1 and 2/1.25 = 1.6.
  EXPECT_FLOAT_EQ(projectionInside[5], 1.6f);
  EXPECT_FLOAT_EQ(projectionInside[10], -1.0f);
  EXPECT_EQ(modelviewInside, (std::array<GLfloat, 16>{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}));

  // After the step both matrices equal those saved before it, depth testing and writing are back
  // with GL_LESS, and texturing is off.
  EXPECT_EQ(glMatrix(GL_PROJECTION_MATRIX), projection);
  EXPECT_EQ(glMatrix(GL_MODELVIEW_MATRIX), modelview);
  GLint mode = 0, depthFunc = 0;
  GLboolean depthMask = GL_FALSE;
  glGetIntegerv(GL_MATRIX_MODE, &mode);
  glGetIntegerv(GL_DEPTH_FUNC, &depthFunc);
  glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
  EXPECT_EQ(mode, GL_MODELVIEW);
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_EQ(depthFunc, GL_LESS);
  EXPECT_TRUE(depthMask);
  EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
}

TEST_F(PostprocessChainTest, OwnQuadStepRestoresNothing) {
  glMatrixMode(GL_MODELVIEW);
  glTranslatef(0.5f, 0.0f, 0.0f);
  // PostProcess_ leaves its 2D setup in place: the earlier x translation of 0.5 is gone from the
  // modelview and depth testing stays off.
  runRenderStep(PostProcess_{[] {}}, [] {});
  const auto modelview = glMatrix(GL_MODELVIEW_MATRIX);
  EXPECT_EQ(modelview[12], 0.0f);  // the 2D state's identity stays
  EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
  EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
}

}  // namespace
}  // namespace quill::show
