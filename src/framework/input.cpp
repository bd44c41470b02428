/*
 * Keeps the shared modifier and mouse-button state in a process-wide cell and feeds each event to
 * the caller's optional handlers. The state is written before any handler runs, so a handler
 * calling readKeyState already sees that event.
 */
#include "framework/input.hpp"

#include "util/exit.hpp"

namespace quill::fw {

Cell<MyKeyState>& keyStateVar() {
  static Cell<MyKeyState> c{"keyStateVar", MyKeyState{}};
  return c;
}

Cell<bool>& quitFlagVar() {
  static Cell<bool> c{"quitFlagVar", false};
  return c;
}

MyKeyState nextKeyState(MyKeyState old, Key key, KeyState state, Modifiers mods) {
  MyKeyState next = old;
  next.ctrlDown = mods.ctrl;
  next.altDown = mods.alt;
  next.shiftDown = mods.shift;
  // Only the left and right buttons are tracked; middle, wheel and further buttons change just the
  // modifier flags.
  if (key.kind == KeyKind::MouseButton) {
    const bool down = state == KeyState::Down;
    if (key.code == leftButtonCode) next.leftButtonDown = down;
    if (key.code == rightButtonCode) next.rightButtonDown = down;
  }
  return next;
}

void onKeyboardMouse(const InputHandlers& handlers, Key key, KeyState state,
                     Modifiers mods, Position pos) {
  keyStateVar().modify(
      [&](MyKeyState old) { return nextKeyState(old, key, state, mods); });
  if (handlers.keyboard) handlers.keyboard(key, state, mods);
  // Read again after the keyboard handler, so any change it made to keyStateVar reaches the
  // key-state handler.
  const MyKeyState now = keyStateVar().read();
  if (handlers.keyState) handlers.keyState(now, pos);
}

void onMotion(const InputHandlers& handlers, Position pos) {
  const MyKeyState now = keyStateVar().read();
  if (handlers.motion) handlers.motion(true, now, pos);
}

MyKeyState readKeyState() { return keyStateVar().read(); }

void requestQuit() { quitFlagVar().write(true); }

void quitNow() { exitProcess(0); }

}  // namespace quill::fw
