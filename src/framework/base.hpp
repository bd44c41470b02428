#pragma once
// The framework's entry: window, context, capability checks, callbacks and
// the main loop.
#include <functional>
#include <optional>
#include <string>

#include "framework/capabilities.hpp"
#include "framework/input.hpp"
#include "framework/viewport.hpp"

namespace quill::fw {

using Action = std::function<void()>;

// Opens the window (full screen at the screen's size when no size is given),
// checks the context, registers the callbacks, runs `startup` once and then
// `frame` once per frame. Never returns: a set quit flag ends the process
// with status 0 at the start of the next frame; an exception inside a
// callback ends it with status 1, its text on standard error. Failures before
// the main loop (no display: IoError; a failed check or an error of `startup`)
// leave as exceptions.
[[noreturn]] void runFramework(std::optional<PixelSize> windowSize, const std::string& title,
                               Action startup, Action frame,
                               KeyboardHandler keyboard = {}, KeyStateHandler keyState = {},
                               MotionHandler motion = {});

// runFramework, handing back the message of a MessageError instead of raising
// it.
std::optional<std::string> runFrameworkCatching(
    std::optional<PixelSize> windowSize, const std::string& title, Action startup, Action frame,
    KeyboardHandler keyboard = {}, KeyStateHandler keyState = {}, MotionHandler motion = {});

// Runs f; any exception is printed on standard error and ends the process
// with status 1. Every GLUT callback goes through it: nothing may unwind
// through GLUT's C frames.
void guardCallback(const std::function<void()>& f) noexcept;

}  // namespace quill::fw
