#pragma once
// The program's entry: verify the archive, open the window and run the show
// under the start-up handler.
#include <functional>
#include <optional>
#include <string>

#include "framework/base.hpp"

namespace quill::show {

// A start-up error's message goes to standard output and the program ends
// with status 1 (a failed start-up is no success); none: returns.
void reportFatalError(const std::optional<std::string>& error);

// The archive check (openArchive: the archive beside the program), then the
// framework with initDemo, the given frame action and the keyboard exit.
// Errors raised with a message before the main loop are reported; any other
// failure leaves its text on standard error with status 1. Never returns.
[[noreturn]] void runShow(const fw::Action& frame, const std::function<void()>& openArchive);
[[noreturn]] void runShow(const fw::Action& frame);

// runShow with displayFrame: the show.
[[noreturn]] void showMain();

}  // namespace quill::show
