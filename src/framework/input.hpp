#pragma once
// Keyboard and mouse routing, the tracked modifier/button state and the quit
// flag. The routing is plain C++ over the event values so it runs without a
// window; base.cpp only translates GLUT's callbacks into these calls.
#include <functional>

#include "util/cell.hpp"

namespace quill::fw {

struct MyKeyState {
  bool ctrlDown = false;
  bool altDown = false;
  bool shiftDown = false;
  bool leftButtonDown = false;
  bool rightButtonDown = false;
  bool operator==(const MyKeyState&) const = default;
};

enum class KeyKind { Character, Special, MouseButton };

// code: the character, GLUT's special-key number, or GLUT's button number
// (0 left, 1 middle, 2 right, 3/4 wheel, higher: further buttons).
struct Key {
  KeyKind kind;
  int code;
  bool operator==(const Key&) const = default;
};

enum class KeyState { Down, Up };

struct Modifiers {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  bool operator==(const Modifiers&) const = default;
};

struct Position {
  int x = 0;
  int y = 0;
  bool operator==(const Position&) const = default;
};

inline constexpr int leftButtonCode = 0;
inline constexpr int middleButtonCode = 1;
inline constexpr int rightButtonCode = 2;
inline constexpr int escapeCharacter = 27;

inline Key characterKey(unsigned char c) { return {KeyKind::Character, c}; }
inline Key specialKey(int code) { return {KeyKind::Special, code}; }
inline Key mouseButton(int code) { return {KeyKind::MouseButton, code}; }
inline bool isEscape(const Key& k) {
  return k.kind == KeyKind::Character && k.code == escapeCharacter;
}

using KeyboardHandler = std::function<void(Key, KeyState, Modifiers)>;
using KeyStateHandler = std::function<void(MyKeyState, Position)>;
using MotionHandler = std::function<void(bool, MyKeyState, Position)>;

// The caller's optional handlers; an empty function is an absent handler.
struct InputHandlers {
  KeyboardHandler keyboard;
  KeyStateHandler keyState;
  MotionHandler motion;
};

Cell<MyKeyState>& keyStateVar();
Cell<bool>& quitFlagVar();

// The key state after one keyboard or mouse-button event.
MyKeyState nextKeyState(MyKeyState old, Key key, KeyState state, Modifiers mods);

// One keyboard/mouse event: update keyStateVar, then the keyboard handler,
// then the key-state handler with the updated state.
void onKeyboardMouse(const InputHandlers& handlers, Key key, KeyState state,
                     Modifiers mods, Position pos);
// Pointer moved with a button held.
void onMotion(const InputHandlers& handlers, Position pos);

MyKeyState readKeyState();
// The program ends (status 0) at the start of the next frame.
void requestQuit();
[[noreturn]] void quitNow();

}  // namespace quill::fw
