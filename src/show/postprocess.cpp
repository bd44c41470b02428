/*
 * Carries each frame's list of render steps through the shared framebuffer. doAllPostprocessing
 * binds the framebuffer and passes both render textures to doAllPostprocessing_, which runs every
 * step but the last off screen and recurses on the rest. After a pass the pair is swapped, so the
 * newest picture is always the next call's b. The last step draws into the window and samples that
 * b, and runRenderStep sets up the GL state that each step kind needs.
 */
#include "show/postprocess.hpp"

#include <array>

#include "framework/gl_state.hpp"
#include "framework/glext.hpp"
#include "framework/viewport.hpp"
#include "show/draw_state.hpp"
#include "show/postprocess_geometry.hpp"
#include "state/cells.hpp"

namespace quill::show {

namespace {

namespace ext = fw::ext;

void attachColour(GLuint texture) {
  ext::glFramebufferTexture2DEXT(GL_FRAMEBUFFER_EXT, GL_COLOR_ATTACHMENT0_EXT,
                                 GL_TEXTURE_2D, texture, 0);
}

void attachDepth(GLuint renderbuffer) {
  ext::glFramebufferRenderbufferEXT(GL_FRAMEBUFFER_EXT, GL_DEPTH_ATTACHMENT_EXT,
                                    GL_RENDERBUFFER_EXT, renderbuffer);
}

void bindForSampling(GLuint texture) {
  glBindTexture(GL_TEXTURE_2D, texture);
  fw::setTextureWrap(GL_TEXTURE_2D, GL_CLAMP);
}

// The common preparation of both post-processing kinds.
void prepareFullscreenPass(const std::function<void()>& viewport) {
  // Samplers read unit 0, so the pass's source texture must be bound on that unit.
  ext::glActiveTextureARB(GL_TEXTURE0);
  overlay2D();
  glDisable(GL_DEPTH_TEST);
  // Full-screen passes neither test nor write depth.
  glDepthMask(GL_FALSE);
  glEnable(GL_TEXTURE_2D);
  // The viewport comes last so that nothing set before it can override it.
  viewport();
}

void depthOn() {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
}

void runOffscreen(GLuint a, GLuint b, const RenderStep& step) {
  const bool postProcess = isPostProcessStep(step);
  // Example list [Normal, PostProcess, last]: Normal draws into B while A is bound, the pass then
  // draws into A sampling B, and the last step samples A.
  const GLuint target = postProcess ? a : b;
  const GLuint source = postProcess ? b : a;
  attachColour(target);
  // Only scene layers get the depth renderbuffer; passes draw with none attached.
  attachDepth(postProcess ? 0 : state::depthBufferVar().read());
  bindForSampling(source);
  runRenderStep(step, fw::setOffscreenViewport);
}

void runToWindow(GLuint b, const RenderStep& step) {
  ext::glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
  ext::glActiveTextureARB(GL_TEXTURE0);
  bindForSampling(b);
  runRenderStep(step, fw::setWindowViewport);
}

}  // namespace

void doAllPostprocessing(const std::vector<RenderStep>& steps) {
  // An empty list makes no GL call and reads no cell.
  if (steps.empty()) return;
  const GLuint framebuffer = state::framebufferVar().read();
  const GLuint textureA = state::renderTextureAVar().read();
  const GLuint textureB = state::renderTextureBVar().read();
  const GLuint depth = state::depthBufferVar().read();
  ext::glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, framebuffer);
  attachColour(textureA);
  attachDepth(depth);
  doAllPostprocessing_(textureA, textureB, steps);
  // Framebuffer 0 is bound on return, whichever path the steps took.
  ext::glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
}

void doAllPostprocessing_(GLuint a, GLuint b, std::span<const RenderStep> steps) {
  if (steps.empty()) return;
  const RenderStep& step = steps.front();
  // The last step always draws into the window, whatever its kind; with a one-step list it samples
  // textureB directly.
  if (steps.size() == 1) {
    runToWindow(b, step);
    return;
  }
  runOffscreen(a, b, step);
  // A pass wrote into a, so the picture moves there; a layer drew into b.
  if (isPostProcessStep(step)) {
    doAllPostprocessing_(b, a, steps.subspan(1));
  } else {
    doAllPostprocessing_(a, b, steps.subspan(1));
  }
}

void runRenderStep(const RenderStep& step, const std::function<void()>& viewport) {
  if (const auto* normal = std::get_if<NormalRender>(&step)) {
    viewport();
    depthOn();
    normal->action();
  } else if (const auto* own = std::get_if<PostProcess_>(&step)) {
    prepareFullscreenPass(viewport);
    own->action();
  } else {
    const auto& pass = std::get<PostProcess>(step);
    std::array<GLfloat, 16> projection{};
    std::array<GLfloat, 16> modelview{};
    // The matrices are read before prepareFullscreenPass calls overlay2D and are loaded back
    // afterwards, so the next step sees them unchanged; the matrix mode is left at GL_MODELVIEW.
    glGetFloatv(GL_PROJECTION_MATRIX, projection.data());
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview.data());
    prepareFullscreenPass(viewport);
    pass.action();
    fullscreenQuad();
    depthOn();
    glDisable(GL_TEXTURE_2D);
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(projection.data());
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(modelview.data());
  }
}

void fullscreenQuad() {
  glBegin(GL_QUADS);
  emitTexturedVertices(fullscreenQuadVertices);
  glEnd();
}

}  // namespace quill::show
