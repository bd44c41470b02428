/*
 * Checks that keyboardCallback reacts only to character key 27, printing a line and setting the
 * shared quit flag on both press and release.
 */
#include "show/keyboard.hpp"

#include <gtest/gtest.h>

namespace quill::show {
namespace {

TEST(Keyboard, EscapeOnPressAndReleasePrintsAndRequestsQuit) {
  // The quit flag is global state, so each test clears it before acting and reads it afterwards.
  fw::quitFlagVar().write(false);
  testing::internal::CaptureStdout();
  keyboardCallback(fw::characterKey(27), fw::KeyState::Down, {});
  keyboardCallback(fw::characterKey(27), fw::KeyState::Up, {});
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "ESC pressed\nESC pressed\n");
  EXPECT_TRUE(fw::quitFlagVar().read());
}

TEST(Keyboard, OtherKeysChangeNothing) {
  fw::quitFlagVar().write(false);
  // A special key with the same number 27 is included, so the callback must check the key's kind
  // and not only its code.
  const fw::Key others[] = {fw::characterKey('a'), fw::characterKey('0'), fw::characterKey(' '),
                            fw::characterKey('\r'), fw::specialKey(27),  // a special key numbered 27
                            fw::specialKey(100), fw::mouseButton(0), fw::mouseButton(2)};
  testing::internal::CaptureStdout();
  for (const auto& k : others) keyboardCallback(k, fw::KeyState::Down, {});
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_FALSE(fw::quitFlagVar().read());
}

}  // namespace
}  // namespace quill::show
