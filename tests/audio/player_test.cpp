// One chunk at a time from decoder to device, as the playback thread runs it.
#include "audio/player.hpp"

#include <gtest/gtest.h>

#include "playback_fakes.hpp"

namespace quill::audio {
namespace {

using test::KeepingSink;
using test::RampDecoder;

TEST(Player, HeardIsWhatWasHandedOverMinusWhatTheDeviceHolds) {
  auto state = std::make_shared<KeepingSink::State>();
  KeepingSink sink(state);
  Player player(sink);
  player.restart(std::make_shared<RampDecoder>(44100), 1000, true, true, 0);
  EXPECT_EQ(player.heard().frame, 1000);  // nothing handed over yet

  ASSERT_EQ(player.step(), kChunkFrames);
  EXPECT_EQ(player.heard().frame, 1000);  // all of it still queued
  EXPECT_EQ(player.heard().limit, 1000 + kChunkFrames);
  {
    std::lock_guard lock(state->m);
    state->queued -= 441;  // the device played 10 ms
  }
  EXPECT_EQ(player.heard().frame, 1000 + 441);
  {
    std::lock_guard lock(state->m);
    state->queued = 10 * kChunkFrames;  // a device that reports more than it was given
  }
  EXPECT_EQ(player.heard().frame, 1000);
}

TEST(Player, AStreamThatDoesNotLoopEndsWithItsLastFrame) {
  auto state = std::make_shared<KeepingSink::State>();
  state->drains = true;
  state->takeAtMost = 700;
  KeepingSink sink(state);
  Player player(sink);
  player.restart(std::make_shared<RampDecoder>(3000), 0, false, true, 0);
  std::int64_t handed = 0;
  for (int round = 0; round < 20 && !player.ended(); ++round) handed += player.step();
  EXPECT_TRUE(player.ended());
  EXPECT_EQ(handed, 3000);
  EXPECT_EQ(player.step(), 0);
  ASSERT_EQ(state->samples.size(), 6000u);
  EXPECT_EQ(state->samples.back(), test::rampSample(2999));
}

TEST(Player, NothingIsHandedOverWhilePausedOrWithoutRoom) {
  auto state = std::make_shared<KeepingSink::State>();
  KeepingSink sink(state);
  Player player(sink);
  EXPECT_EQ(player.step(), 0);  // no stream yet
  player.restart(std::make_shared<RampDecoder>(44100), 0, true, false, 0);
  EXPECT_EQ(player.step(), 0);
  player.restart(std::make_shared<RampDecoder>(44100), 0, true, true, 0);
  EXPECT_EQ(player.step(), kChunkFrames);
  EXPECT_EQ(player.step(), 0);  // the device is full
  {
    std::lock_guard lock(state->m);
    state->queued -= kMinWriteFrames - 1;
  }
  EXPECT_EQ(player.step(), 0);  // too little room to be worth a write
  {
    std::lock_guard lock(state->m);
    state->queued -= 1;
  }
  EXPECT_EQ(player.step(), kMinWriteFrames);
  // A restart drops what the device holds.
  const int drops = state->drops;
  player.restart(std::make_shared<RampDecoder>(44100), 0, true, true, 0);
  EXPECT_EQ(state->drops, drops + 1);
  EXPECT_EQ(player.heard().frame, 0);
}

}  // namespace
}  // namespace quill::audio
