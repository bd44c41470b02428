// Which show part each step of a frame runs, told apart by what the part does
// to GL and to the integrators, against the same part called directly.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "../common/assets_gl_context.hpp"
#include "../common/gl_trace.hpp"
#include "show/frame.hpp"
#include "show/parts/additive_layers.hpp"
#include "show/parts/passes.hpp"
#include "show/parts/scene.hpp"
#include "timeline_cases.hpp"

namespace quill::show {
namespace {

using namespace quill::test;

class FrameStepsGl : public ShowClockGlTest {
 protected:
  // The programs an action selected, the float uniforms it wrote, its other
  // traced GL calls and the integrators it advanced, run at scene time s from
  // fresh cursors and integrators.
  std::vector<std::string> traceOf(const std::function<void()>& action, float sceneMs) {
    atScene(sceneMs);
    rec::resetPlaybackCursors();
    rec::resetRateIntegrals();
    std::vector<std::string> out;
    {
      GlTrace trace;
      action();
      for (const GlCall& call : trace.calls) out.push_back(glCallText(call));
    }
    for (const auto& [name, integral] : rec::rateIntegralsVar().read())
      out.push_back("integrator " + name + " = " + std::to_string(integral.value));
    return out;
  }
};

// The part each kind of step stands for.
std::function<void()> partOf(FrameStep kind, float sceneMs) {
  switch (kind) {
    case FrameStep::Scene: return [sceneMs] { renderScene(sceneMs); };
    case FrameStep::Colouring: return [sceneMs] { szinezoPass(sceneMs); };
    case FrameStep::Lcd: return [sceneMs] { lcdPass(sceneMs); };
    case FrameStep::AdditiveLayer: return szinesforgoPart;
    case FrameStep::SecondAdditiveLayer: return szinesforgo2Part;
    case FrameStep::Blur: return blur16Pass;
  }
  return {};
}

const FrameStep allKinds[] = {FrameStep::Scene, FrameStep::Colouring,           FrameStep::AdditiveLayer,
                              FrameStep::Lcd,   FrameStep::SecondAdditiveLayer, FrameStep::Blur};

TEST_F(FrameStepsGl, EveryStepRunsItsOwnPartInEveryRange) {
  for (const auto& c : stepsCases()) {
    const float s = audio::sceneMsOfBeat(c.beat);
    // Each part leaves a trace of its own here, so a step running another shows.
    std::set<std::vector<std::string>> distinct;
    for (FrameStep k : allKinds) distinct.insert(traceOf(partOf(k, s), s));
    ASSERT_EQ(distinct.size(), std::size(allKinds)) << "beat " << c.beat;

    const std::vector<RenderStep> steps = frameSteps(s);
    ASSERT_EQ(steps.size(), c.steps.size()) << "beat " << c.beat;
    for (std::size_t i = 0; i < steps.size(); ++i) {
      const StepAction action = std::visit([](const auto& step) { return step.action; }, steps[i]);
      EXPECT_EQ(traceOf(action, s), traceOf(partOf(c.steps[i], s), s)) << "beat " << c.beat << ", step " << i;
    }
  }
}

// A traced action that fails leaves every entry point as it found it.
TEST_F(FrameStepsGl, AnActionThatThrowsLeavesTheEntryPointsUntraced) {
  const auto use = fw::ext::glUseProgramObjectARB;
  const auto bind = fw::ext::glBindFramebufferEXT;
  EXPECT_THROW(traceOf([] { throw std::runtime_error("failed"); }, 0.0f), std::runtime_error);
  EXPECT_EQ(fw::ext::glUseProgramObjectARB, use);
  EXPECT_EQ(fw::ext::glBindFramebufferEXT, bind);
  EXPECT_EQ(activeGlTrace(), nullptr);
}

}  // namespace
}  // namespace quill::show
