/*
 * Turns an Escape key event into the framework's quit flag after logging it; any other key does
 * nothing.
 */
#include "show/keyboard.hpp"

#include "util/output.hpp"

namespace quill::show {

void handleKey(fw::Key key) {
  if (!fw::isEscape(key)) return;
  printLine("ESC pressed");
  fw::quitFlagVar().write(true);
}

void keyboardCallback(fw::Key key, fw::KeyState, fw::Modifiers) { handleKey(key); }

}  // namespace quill::show
