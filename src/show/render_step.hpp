#pragma once
// One step of a frame: a drawing action tagged with how the post-processing
// chain prepares the GL state around it and where it draws.
#include <functional>
#include <variant>

namespace quill::show {

using StepAction = std::function<void()>;

// A scene layer: drawn with depth test (GL_LESS) and depth writes on, with the
// depth renderbuffer attached when it draws off screen.
struct NormalRender {
  StepAction action;
};

// A full-screen pass that draws its own geometry in the 2D state.
struct PostProcess_ {
  StepAction action;
};

// A full-screen pass whose action only sets up (program, uniforms); the chain
// draws the full-screen quad and restores projection and modelview afterwards.
struct PostProcess {
  StepAction action;
};

using RenderStep = std::variant<NormalRender, PostProcess_, PostProcess>;

// True for the two kinds that sample the previous picture into the other texture.
inline bool isPostProcessStep(const RenderStep& step) {
  return !std::holds_alternative<NormalRender>(step);
}

}  // namespace quill::show
