#pragma once
// The show's only input: Escape ends it at the next frame.
#include "framework/input.hpp"

namespace quill::show {

void handleKey(fw::Key key);
// The keyboard handler given to the framework; presses and releases alike.
void keyboardCallback(fw::Key key, fw::KeyState state, fw::Modifiers mods);

}  // namespace quill::show
