#pragma once
// The post-processing chain: every step but the last draws off screen into the
// shared framebuffer, ping-ponging between the two render textures so that each
// step can sample the picture made before it; the last step samples the
// finished picture and draws into the window.
#include <GL/gl.h>

#include <functional>
#include <span>
#include <vector>

#include "show/render_step.hpp"

namespace quill::show {

// Runs one frame's list. An empty list returns at once: no GL call, no cell read.
// Otherwise needs the framebuffer, both render textures and the depth buffer in
// their cells and the extension entry points loaded.
void doAllPostprocessing(const std::vector<RenderStep>& steps);

// Runs a non-empty list with the ping-pong pair (a, b) while the shared
// framebuffer is bound. After each off-screen step the picture is in b.
void doAllPostprocessing_(GLuint a, GLuint b, std::span<const RenderStep> steps);

// Prepares the GL state for the step's kind, runs the viewport action at its
// place, then the step's action (and, for PostProcess, the full-screen quad).
void runRenderStep(const RenderStep& step, const std::function<void()>& viewport);

// The full-screen quad as one complete GL_QUADS primitive.
void fullscreenQuad();

}  // namespace quill::show
