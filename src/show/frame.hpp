#pragma once
// One frame of the show: the frame action that reads the music clock, runs
// parameter playback and has the frame drawn, and the composition of a frame
// from the render steps the timeline names for its beat.
#include <GL/gl.h>

#include <functional>
#include <vector>

#include "show/render_step.hpp"
#include "show/timeline.hpp"

namespace quill::show {

// The scene step clears colour and depth of its target, and nothing else does.
GLbitfield clearMaskOf(const std::vector<GLbitfield>& buffers);
GLbitfield clearMask();

// The render step of each kind; scene, colouring and lcd steps carry s.
RenderStep renderStepFor(FrameStep kind, float sceneMs);
std::vector<RenderStep> renderStepsFor(const std::vector<FrameStep>& kinds, float sceneMs);

// The list for the ranges outside 16 <= b < 64.
std::vector<RenderStep> frameStepList(float sceneMs, float beat);
// The whole timeline's list for a scene time.
std::vector<RenderStep> frameSteps(float sceneMs);

// Reads the clock, sets the frame's starting GL state, runs the beat's list
// through the post-processing chain and restores the window viewport.
void renderFrame();
// The same with the list made by `stepsOf` from the scene time (frameSteps in
// the show; a benchmark wraps the steps to time them).
void renderFrameWith(const std::function<std::vector<RenderStep>(float sceneMs)>& stepsOf);

// The frame action: draws while 0 <= b < 164 (playback step first) and asks
// to quit once scene time passes the end. `draw` stands for renderFrame.
void displayFrameWith(const std::function<void()>& draw);
void displayFrame();

}  // namespace quill::show
