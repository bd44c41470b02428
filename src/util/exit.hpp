#pragma once
// Ending the process. Hooks (the audio layer stopping its thread) run first,
// then both output streams are flushed and the process ends without running
// static destructors, which could otherwise race the audio thread or GLUT.
#include <functional>

namespace quill {

void addExitHook(std::function<void()> hook);
[[noreturn]] void exitProcess(int status);

}  // namespace quill
