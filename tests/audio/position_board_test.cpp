// The published position: carried forward by the clock, never backwards
// within one epoch, and never torn between publications.
#include "audio/position_board.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <limits>
#include <thread>

namespace quill::audio {
namespace {

constexpr std::int64_t kMs = 1'000'000;  // ns

PositionSnapshot advancingFrom(std::int64_t frame, std::int64_t ns, std::int64_t limit, std::uint32_t epoch = 1) {
  PositionSnapshot s;
  s.handle = 1;
  s.epoch = epoch;
  s.advancing = true;
  s.loop = true;
  s.totalFrames = 44100 * 60;
  s.anchorFrame = frame;
  s.anchorNs = ns;
  s.limitFrame = limit;
  return s;
}

TEST(CarriedFrame, FollowsTheClockUpToWhatWasHandedOver) {
  constexpr std::int64_t kNoLimit = std::numeric_limits<std::int64_t>::max();
  PositionSnapshot still = advancingFrom(1000, 0, kNoLimit);
  still.advancing = false;
  struct Case {
    const char* what;
    PositionSnapshot s;
    std::int64_t nowNs;
    std::int64_t frame;
  };
  const Case cases[] = {
      {"at the anchor", advancingFrom(1000, 5 * kMs, kNoLimit), 5 * kMs, 1000},
      {"100 ms later", advancingFrom(1000, 5 * kMs, kNoLimit), 105 * kMs, 1000 + 4410},
      {"a clock read before the anchor", advancingFrom(1000, 5 * kMs, kNoLimit), 4 * kMs, 1000},
      {"stops where the device runs dry", advancingFrom(1000, 0, 3000), 100 * kMs, 3000},
      {"short of the limit", advancingFrom(1000, 0, 6000), 100 * kMs, 5410},
      {"paused", still, 100 * kMs, 1000},
      {"ten hours on", advancingFrom(0, 0, kNoLimit), 36000 * 1000 * kMs, 44100LL * 36000},
  };
  for (const auto& c : cases) EXPECT_EQ(carriedFrame(c.s, c.nowNs), c.frame) << c.what;
}

TEST(CarriedFrame, StreamFrameWrapsWhenLoopingAndHoldsAtTheEndOtherwise) {
  PositionSnapshot s = advancingFrom(0, 0, 0);
  s.totalFrames = 1000;
  EXPECT_EQ(streamFrameOf(s, 999), 999);
  EXPECT_EQ(streamFrameOf(s, 1000), 0);
  EXPECT_EQ(streamFrameOf(s, 2345), 345);
  s.loop = false;
  EXPECT_EQ(streamFrameOf(s, 2345), 1000);
  s.totalFrames = 0;  // no stream
  EXPECT_EQ(streamFrameOf(s, 2345), 0);
}

TEST(PositionBoard, ReadsNeverGoBackWithinAnEpoch) {
  PositionBoard board;
  board.publish(advancingFrom(0, 0, std::numeric_limits<std::int64_t>::max()));
  EXPECT_EQ(board.read(100 * kMs).frame, 4410);
  // The device reports a little less than the clock carried: the reading
  // holds until the device catches up, then follows it.
  board.publish(advancingFrom(4000, 100 * kMs, std::numeric_limits<std::int64_t>::max()));
  EXPECT_EQ(board.read(100 * kMs).frame, 4410);
  EXPECT_EQ(board.read(105 * kMs).frame, 4410);
  EXPECT_EQ(board.read(120 * kMs).frame, 4000 + 882);
  // A seek back starts a new epoch: the reading goes back with it.
  board.publish(advancingFrom(100, 120 * kMs, std::numeric_limits<std::int64_t>::max(), 2));
  EXPECT_EQ(board.read(120 * kMs).frame, 100);
  // A pause stands still at its frame.
  PositionSnapshot paused = advancingFrom(500, 130 * kMs, 500, 3);
  paused.advancing = false;
  board.publish(paused);
  EXPECT_EQ(board.read(999 * kMs).frame, 500);
}

// A publisher that never stops and readers that must always see one whole
// snapshot: every field of publication k is k.
TEST(PositionBoard, ReadersNeverSeeHalfAPublication) {
  PositionBoard board;
  std::atomic<bool> done{false};
  std::thread publisher([&] {
    for (std::int64_t k = 1; !done.load(); ++k) {
      PositionSnapshot s;
      s.handle = static_cast<StreamHandle>(k);
      s.epoch = static_cast<std::uint32_t>(k);
      s.totalFrames = s.anchorFrame = s.anchorNs = s.limitFrame = k;
      s.loop = s.advancing = (k % 2) != 0;
      board.publish(s);
    }
  });
  std::int64_t torn = 0;
  std::int64_t last = 0;
  std::int64_t backwards = 0;
  for (int i = 0; i < 2'000'000; ++i) {
    const PositionSnapshot s = board.latest();
    const std::int64_t k = s.anchorNs;
    if (s.totalFrames != k || s.anchorFrame != k || s.limitFrame != k || s.handle != static_cast<StreamHandle>(k) ||
        s.epoch != static_cast<std::uint32_t>(k) || s.advancing != ((k % 2) != 0) || s.loop != s.advancing) {
      ++torn;
    }
    if (k < last) ++backwards;
    last = k;
  }
  done = true;
  publisher.join();
  EXPECT_EQ(torn, 0);
  EXPECT_EQ(backwards, 0);
  EXPECT_GT(last, 0);
}

}  // namespace
}  // namespace quill::audio
