/*
 * Builds each frame as a list of render steps and hands it to the post-processing chain.
 * decideFrame, given the audio position, chooses whether to draw and whether to quit. Drawing
 * first advances parameter playback; then renderFrame resets the 2D and depth state, converts
 * music time to scene time, and maps the timeline's step kinds for that beat to steps. Steps that
 * need the scene time capture it in lambdas, while the others are built once and copied into each
 * frame.
 */
#include "show/frame.hpp"

#include "audio/clock.hpp"
#include "audio/timebase.hpp"
#include "framework/base.hpp"
#include "framework/shader.hpp"
#include "framework/viewport.hpp"
#include "show/draw_state.hpp"
#include "show/parts/additive_layers.hpp"
#include "show/parts/passes.hpp"
#include "show/parts/scene.hpp"
#include "show/postprocess.hpp"
#include "state/params.hpp"
#include "util/errors.hpp"

namespace quill::show {

GLbitfield clearMaskOf(const std::vector<GLbitfield>& buffers) {
  GLbitfield mask = 0;
  for (GLbitfield b : buffers) mask |= b;
  return mask;
}

GLbitfield clearMask() {
  static const GLbitfield mask = clearMaskOf({GL_COLOR_BUFFER_BIT, GL_DEPTH_BUFFER_BIT});
  return mask;
}

namespace {

// The steps that take no scene time are the same values in every frame.
const RenderStep& additiveLayerStep() {
  static const RenderStep step = NormalRender{szinesforgoPart};
  return step;
}
const RenderStep& secondAdditiveLayerStep() {
  static const RenderStep step = NormalRender{szinesforgo2Part};
  return step;
}
const RenderStep& blurStep() {
  static const RenderStep step = PostProcess_{blur16Pass};
  return step;
}

}  // namespace

RenderStep renderStepFor(FrameStep kind, float sceneMs) {
  switch (kind) {
    case FrameStep::Scene:
      // Clearing colour and depth before the scene draws means each frame starts from an empty
      // picture.
      return NormalRender{[sceneMs] {
        glClear(clearMask());
        renderScene(sceneMs);
      }};
    case FrameStep::Colouring:
      return PostProcess_{[sceneMs] { szinezoPass(sceneMs); }};
    case FrameStep::Lcd:
      return PostProcess_{[sceneMs] { lcdPass(sceneMs); }};
    case FrameStep::AdditiveLayer:
      return additiveLayerStep();
    case FrameStep::SecondAdditiveLayer:
      return secondAdditiveLayerStep();
    case FrameStep::Blur:
      return blurStep();
  }
  // Reached only for a value outside the enumeration, because every listed kind returns.
  throw UnmatchedCaseError("renderStepFor: unknown frame step");
}

std::vector<RenderStep> renderStepsFor(const std::vector<FrameStep>& kinds, float sceneMs) {
  std::vector<RenderStep> steps;
  steps.reserve(kinds.size());
  for (FrameStep k : kinds) steps.push_back(renderStepFor(k, sceneMs));
  return steps;
}

std::vector<RenderStep> frameStepList(float sceneMs, float beat) {
  // This form takes the beat as given, whereas frameSteps derives the beat from the scene time
  // through the timebase.
  return renderStepsFor(frameStepKinds(beat), sceneMs);
}

std::vector<RenderStep> frameSteps(float sceneMs) {
  return renderStepsFor(timelineAt(audio::beatOfSceneMs(sceneMs)), sceneMs);
}

void renderFrameWith(const std::function<std::vector<RenderStep>(float sceneMs)>& stepsOf) {
  const float t = audio::audioPositionMs();
  overlay2D();
  fw::useNoProgram();
  glDisable(GL_DEPTH_TEST);
  // overlay2D switched depth writes off, and glClear honours the depth mask, so writes are turned
  // back on here to let the scene step clear the depth buffer.
  glDepthMask(GL_TRUE);
  doAllPostprocessing(stepsOf(audio::sceneMsOfMusicMs(t)));
  fw::setWindowViewport();
}

void renderFrame() { renderFrameWith(frameSteps); }

void displayFrameWith(const std::function<void()>& draw) {
  const FrameDecision d = decideFrame(audio::audioPositionMs());
  if (d.draw) {
    state::stepParamPlayback();
    draw();
  }
  // Tested after drawing, on the scene time read before it.
  if (d.quit) fw::requestQuit();
}

void displayFrame() { displayFrameWith(renderFrame); }

}  // namespace quill::show
