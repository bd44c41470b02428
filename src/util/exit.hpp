#pragma once
// Ending the process. Hooks (the audio layer stopping its thread) run first,
// then both output streams are flushed and the process ends without running
// static destructors, which could otherwise race the audio thread or GLUT.
// Standard output is closed and checked on the way: when anything written
// there was lost, one line on standard error says so and the status is 1.
#include <functional>

namespace quill {

void addExitHook(std::function<void()> hook);
[[noreturn]] void exitProcess(int status);

}  // namespace quill
