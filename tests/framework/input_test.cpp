/*
 * Tests how keyboard and mouse events turn into the shared key state and reach the registered
 * handlers. nextKeyState is the pure step from one MyKeyState to the next. onKeyboardMouse stores
 * that result in keyStateVar first, then calls the keyboard handler and then the keyState handler.
 * onMotion passes the stored state and the position on to the motion handler. The fixture empties
 * keyStateVar before and after each test, because that state and the quit flag are shared between
 * tests.
 */
#include "framework/input.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quill::fw {
namespace {

struct InputTest : ::testing::Test {
  void SetUp() override { keyStateVar().write(MyKeyState{}); }
  void TearDown() override { keyStateVar().write(MyKeyState{}); }
};

// The three modifier flags are copied from the event, with the second modifier landing in the
// first field, ctrlDown. The last two fields change only on left and right button events; the
// middle button and buttons 3 and 4 change neither.
TEST(KeyState, EventsUpdateModifiersAlwaysAndButtonsOnlyTheirOwn) {
  struct Case {
    MyKeyState before;
    Key key;
    KeyState state;
    Modifiers mods;
    MyKeyState after;
  };
  const MyKeyState none{};
  const MyKeyState bothButtons{false, false, false, true, true};
  const std::vector<Case> cases = {
      {none, mouseButton(leftButtonCode), KeyState::Down, {true, false, false},
       {false, false, true, true, false}},
      {bothButtons, mouseButton(leftButtonCode), KeyState::Up, {}, {false, false, false, false, true}},
      {none, mouseButton(rightButtonCode), KeyState::Down, {}, {false, false, false, false, true}},
      {bothButtons, characterKey('a'), KeyState::Down, {false, true, false},
       {true, false, false, true, true}},
      {bothButtons, mouseButton(middleButtonCode), KeyState::Up, {false, false, true},
       {false, true, false, true, true}},
      {bothButtons, mouseButton(3), KeyState::Up, {}, bothButtons},
      {bothButtons, mouseButton(4), KeyState::Down, {}, bothButtons},
      // A special key whose code equals a button's number is not a button.
      {none, specialKey(leftButtonCode), KeyState::Down, {}, none},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const auto& c = cases[i];
    EXPECT_EQ(nextKeyState(c.before, c.key, c.state, c.mods), c.after) << "case " << i;
  }
}

// Modifiers {true, false, false} set the third field, and the left-button press sets the fourth.
TEST_F(InputTest, KeyboardHandlerRunsBeforeKeyStateHandlerWhichSeesTheNewState) {
  std::vector<std::string> calls;
  MyKeyState seen;
  Position seenPos;
  InputHandlers handlers;
  handlers.keyboard = [&](Key key, KeyState state, Modifiers mods) {
    EXPECT_EQ(key, mouseButton(leftButtonCode));
    EXPECT_EQ(state, KeyState::Down);
    EXPECT_EQ(mods, (Modifiers{true, false, false}));
    calls.push_back("keyboard");
  };
  handlers.keyState = [&](MyKeyState s, Position p) {
    calls.push_back("keyState");
    seen = s;
    seenPos = p;
  };
  onKeyboardMouse(handlers, mouseButton(leftButtonCode), KeyState::Down, {true, false, false}, {7, 9});
  EXPECT_EQ(calls, (std::vector<std::string>{"keyboard", "keyState"}));
  // The keyState handler already sees the stored result of this event.
  EXPECT_EQ(seen, (MyKeyState{false, false, true, true, false}));
  EXPECT_EQ(seenPos, (Position{7, 9}));
}

// Empty handlers are skipped, yet the right-button press and the third modifier are still stored.
TEST_F(InputTest, WithoutHandlersEventsStillUpdateTheState) {
  onKeyboardMouse({}, mouseButton(rightButtonCode), KeyState::Down, {false, false, true}, {});
  EXPECT_EQ(readKeyState(), (MyKeyState{false, true, false, false, true}));
}

// The state is stored before the keyboard handler runs, so an exception from the handler leaves it
// updated.
TEST_F(InputTest, KeyStateIsUpdatedBeforeAFailingHandler) {
  InputHandlers handlers;
  handlers.keyboard = [](Key, KeyState, Modifiers) { throw std::runtime_error("boom"); };
  EXPECT_THROW(onKeyboardMouse(handlers, characterKey('x'), KeyState::Down, {false, true, false}, {}),
               std::runtime_error);
  EXPECT_TRUE(readKeyState().ctrlDown);
}

// The motion handler receives the stored state, not a recomputed one; with no motion handler the
// second call does nothing.
TEST_F(InputTest, MotionPassesTrueTheStateAndThePosition) {
  keyStateVar().write({false, false, false, true, false});
  int calls = 0;
  InputHandlers handlers;
  handlers.motion = [&](bool flag, MyKeyState s, Position p) {
    ++calls;
    EXPECT_TRUE(flag);
    EXPECT_TRUE(s.leftButtonDown);
    EXPECT_EQ(p, (Position{3, 4}));
  };
  onMotion(handlers, {3, 4});
  onMotion({}, {3, 4});
  EXPECT_EQ(calls, 1);
}

TEST(QuitFlag, StartsFalseAndStaysTrueOnceRequested) {
  EXPECT_FALSE(quitFlagVar().read());
  requestQuit();
  requestQuit();
  EXPECT_TRUE(quitFlagVar().read());
  // The quit flag is shared, so it is cleared for later tests.
  quitFlagVar().write(false);
}

TEST(Keys, EscapeIsTheCharacter27Only) {
  EXPECT_TRUE(isEscape(characterKey(27)));
  // The same code as a special key is not escape.
  EXPECT_FALSE(isEscape(specialKey(27)));
  EXPECT_FALSE(isEscape(characterKey('q')));
}

}  // namespace
}  // namespace quill::fw
