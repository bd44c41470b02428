// Saves written in place and locks: our own saves of one file take turns, and
// none waits on a lock that another program holds.
#include "files/save_lock.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "save_helpers.hpp"

namespace quill::files {
namespace {

using namespace quill::test;

// A plain open never waits on a lock; neither does a save. One that flock
// takes (as `flock FILE command` does) is not in our saves' way at all; one
// over the whole file (as lockf takes) is, and the save fails at once with
// the old text kept, since its holder may never let go.
TEST(SaveLock, ASaveNeverWaitsOnAnotherProgramsLock) {
  const struct {
    const char* holder;
    bool flockOne;  // else a record lock over the whole file
    const char* failure;
    const char* text;
  } cases[] = {
      {"flock", true, "", "new"},
      {"lockf", false, "another program holds a lock on the file", "old"},
  };
  for (const auto& c : cases) {
    HardLinkedFile file;
    const int held = ::open(file.a.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(c.flockOne ? ::flock(held, LOCK_EX) : ::lockf(held, F_LOCK, 0), 0) << c.holder;
    // Held by the test all along: a save that waits ends by the alarm.
    const std::string failure = *c.failure == '\0' ? "" : "cannot write " + file.a.string() + ": " + c.failure;
    EXPECT_EQ(inChild([&] {
                ::close(held);
                ::alarm(20);
                return saveFailure(file.a, "new") == failure ? 0 : 1;
              }),
              0)
        << c.holder;
    EXPECT_EQ(readText(file.b), c.text) << c.holder;
    ::close(held);
  }
}

// A lock that looks like another save's (a crashed or stopped one, or anyone
// with write access who takes it) is waited for a while only: then the save
// fails, saying the file is held, and keeps the old text.
TEST(SaveLock, ASaveWaitsForAnotherSaveForABoundedTimeOnly) {
  HardLinkedFile file;
  const int held = ::open(file.a.c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(held, 0);
  ASSERT_FALSE(lockForSaving(held));

  // Held by the test all along: a wait without bound ends by the alarm.
  EXPECT_EQ(inChild([&] {
              ::alarm(5);
              const int other = ::open(file.a.c_str(), O_RDWR | O_CLOEXEC);
              const auto start = std::chrono::steady_clock::now();
              const SaveFailure failure = lockForSaving(other, std::chrono::milliseconds(300));
              const bool waited = std::chrono::steady_clock::now() - start >= std::chrono::milliseconds(300);
              return failure.kind == SaveFailure::HeldByAnotherSave && waited ? 0 : 1;
            }),
            0);

  const std::string heldFailure = "cannot write " + file.a.string() +
                                  ": another save has held the file for more than " +
                                  std::to_string(savePatience.count()) + " s; the old text is kept";
  EXPECT_EQ(inChild([&] {
              ::alarm(unsigned(savePatience.count()) + 20);
              return saveFailure(file.a, "new") == heldFailure ? 0 : 1;
            }),
            0);
  EXPECT_EQ(readText(file.b), "old");
  ::close(held);
}

// Rounds of three writers that start together, each saving a text of its own
// length: every round ends with one writer's whole text, never a mix.
TEST(SaveLock, OurSavesOfOneFileNeverMix) {
  HardLinkedFile file;
  constexpr int rounds = 200, writers = 3;
  std::vector<std::string> texts;
  for (int w = 0; w < writers; ++w) texts.push_back(std::string(std::size_t(60000 - 18000 * w), char('a' + w)));
  for (int round = 0; round < rounds; ++round) {
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    std::vector<pid_t> children;
    for (int w = 0; w < writers; ++w) {
      children.push_back(startChild([&] {
        ::close(go[1]);
        char c;
        (void)::read(go[0], &c, 1);  // all start when the pipe closes
        return trySave(file.a, texts[std::size_t(w)]);
      }));
    }
    ::close(go[0]);
    ::close(go[1]);
    for (const pid_t child : children) ASSERT_EQ(waitChild(child), 0) << "round " << round;
    const std::string got = readText(file.b);
    const bool whole = std::find(texts.begin(), texts.end(), got) != texts.end();
    ASSERT_TRUE(whole) << "round " << round << " ends with a mix of " << got.size() << " bytes";
  }
}

}  // namespace
}  // namespace quill::files
