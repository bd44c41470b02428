/*
 * Tests the audio layer's native calls against a fake backend. It first checks the pure formulas
 * for latency, seek offsets, volume steps and the sample clock. It then checks calls made after a
 * start-up that counts devices, opens device 1 and streams a file. Each fixture test installs the
 * fake with useFakeAudio, and the fake's recorded calls, seeks, attributes and failure settings
 * show what the layer asked for and how it handles failure.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "audio/binding.hpp"
#include "audio/fake_audio.hpp"
#include "audio/native.hpp"

namespace quill::audio {
namespace {

class NativeFake : public ::testing::Test {
 protected:
  void SetUp() override { fake = &useFakeAudio(); }
  // Counted, opened and streaming, as the start-up leaves it.
  void startUp(std::uint32_t updatePeriodMs) {
    // Set before audioInit, so the period is in place when the device is opened.
    fake->setUpdatePeriodMs(updatePeriodMs);
    ASSERT_EQ(audioCheckAndCountDevices(), 1);
    ASSERT_EQ(audioInit(1), 1);
    ASSERT_EQ(audioStreamFromFile("zene.ogg"), 1);
  }
  FakeAudio* fake = nullptr;
};

TEST(AudioFormulas, LatencyIsHalfTheUpdatePeriodInSamples) {
  struct Case { float periodMs; int samples; };
  // Half the period, converted at 44.1 samples per ms and truncated: 100 ms is 4410 samples, so
  // 2205; 10 ms gives 220.5, so 220; 1 ms gives 22.05, so 22.
  for (Case c : {Case{100.0f, 2205}, Case{10.0f, 220}, Case{0.0f, 0}, Case{5.0f, 110}, Case{1.0f, 22}}) {
    EXPECT_EQ(latencySamplesFor(c.periodMs), c.samples) << c.periodMs;
  }
}

TEST(AudioFormulas, FloatConversionsHaveDefinedResults) {
  // NaN becomes 0 and values beyond int saturate, so no float-to-int conversion is left undefined.
  EXPECT_EQ(latencySamplesFor(std::numeric_limits<float>::quiet_NaN()), 0);
  EXPECT_EQ(latencySamplesFor(std::numeric_limits<float>::infinity()), std::numeric_limits<int>::max());
  EXPECT_EQ(latencySamplesFor(4294967295.0f), std::numeric_limits<int>::max());
  EXPECT_EQ(lengthMsFromSeconds(std::numeric_limits<float>::quiet_NaN()), 0);
  EXPECT_EQ(lengthMsFromSeconds(1e30f), std::numeric_limits<int>::max());
  EXPECT_EQ(lengthMsFromSeconds(-1e30f), std::numeric_limits<int>::min());
}

TEST(AudioFormulas, SeekBytes) {
  struct Case { int ms; std::int64_t bytes; };
  // 176.4 bytes per ms, truncated toward zero: 429 ms is 75675.6 bytes, so 75675, and -1 ms is
  // -176.
  for (Case c : {Case{1000, 176400}, Case{1, 176}, Case{0, 0}, Case{429, 75675}, Case{-1, -176},
                 Case{12174000, 2147483647},  // 2147493600 does not fit: saturates
                 Case{std::numeric_limits<int>::max(), 2147483647},
                 Case{std::numeric_limits<int>::min(), -2147483647 - 1}}) {
    EXPECT_EQ(seekBytesForMs(c.ms), static_cast<std::uint64_t>(c.bytes)) << c.ms;
  }
}

TEST(AudioFormulas, MasterVolumeSteps) {
  struct Case { float level; int step; };
  // The level times 100, rounded to nearest and clamped to 0..100: 0.005 gives 0.5, so step 1, and
  // 0.994 gives 99.4, so 99; NaN gives 0.
  for (Case c : {Case{0.004f, 0}, Case{0.005f, 1}, Case{0.5f, 50}, Case{0.994f, 99}, Case{0.995f, 100},
                 Case{1.0f, 100}, Case{7.0f, 100}, Case{-0.3f, 0}, Case{0.0f, 0},
                 Case{std::numeric_limits<float>::quiet_NaN(), 0},
                 Case{std::numeric_limits<float>::infinity(), 100}}) {
    EXPECT_EQ(masterVolumeStep(c.level), c.step) << c.level;
  }
}

TEST(AudioFormulas, ClockSamplesWrapAsThirtyTwoBitIntegers) {
  EXPECT_EQ(clockSamples(0, 2205), 2205);
  // The clock is bytes / 4 in whole samples plus the latency: 7 bytes is 1 sample.
  EXPECT_EQ(clockSamples(7, 0), 1);
  EXPECT_EQ(clockSamples(0x3FFFFFFFCull, 0), -1);          // low 32 bits of bytes / 4
  EXPECT_EQ(clockSamples(0x3FFFFFFFCull, 4), 3);           // wraps past the top
  EXPECT_EQ(clockSamples(0x400000000ull + 8, 0), 2);       // higher bits are dropped
  // 0x7FFFFFFF samples plus 1 is 0x80000000, which as a 32-bit int is the lowest value.
  EXPECT_EQ(clockSamples(4ull * 0x7FFFFFFF, 1), std::numeric_limits<int>::min());
}

TEST_F(NativeFake, ClockFollowsBytePositionAndLatency) {
  startUp(100);
  EXPECT_EQ(audioLatencySamples(), 2205);
  fake->setPositionBytes(0);
  // At byte 0 only the latency counts: 2205 samples at 1000 / 44100 ms each is 50 ms.
  EXPECT_EQ(audioPositionMs(), 50.0f);
  EXPECT_EQ(audioPositionMs(), static_cast<float>(2205 * 0.022675736961451247));
  fake->setPositionBytes(441000);
  // 441000 bytes are 110250 samples, and the 2205-sample latency is added to them.
  EXPECT_EQ(audioPositionSamples(), 110250 + 2205);
}

TEST_F(NativeFake, PositionReadersShareOneSampleCount) {
  startUp(0);
  fake->setPositionBytes(441000);
  EXPECT_EQ(audioPositionMs(), 2500.0f);
  EXPECT_EQ(audioPositionMsInt(), 2500);
  // Seconds are whole and truncated: 2500 ms reads as 2, and 999.977 ms reads as 0.
  EXPECT_EQ(audioPositionSeconds(), 2.0f);
  EXPECT_EQ(audioPositionBeats(), static_cast<float>(6.424792139077853e-05 * 110250));
  // Bytes that are not whole frames are cut to whole samples first.
  for (std::uint64_t extra : {1u, 2u, 3u}) {
    fake->setPositionBytes(441000 + extra);
    EXPECT_EQ(audioPositionSamples(), 110250);
  }
  fake->setPositionBytes(4 * 44099);
  EXPECT_EQ(audioPositionSeconds(), 0.0f);
  EXPECT_EQ(audioPositionMsInt(), 999);  // 999.977 truncated, no rounding step
}

TEST_F(NativeFake, SetMusicMsIsReturnedExactly) {
  startUp(100);
  for (float ms : {0.0f, 1999.999f, 2000.0f, 68285.7109375f, -12.5f, 123456.789f}) {
    fake->setMusicMs(ms);
    // A music time set on the fake reads back unchanged even with a 100 ms period, so no latency
    // is added to it.
    EXPECT_EQ(audioPositionMs(), ms);
  }
  fake->setMusicMs(2000.0f);
  // Scene time is music time less 2000 ms: 2000 gives 0, and 1500 gives -500.
  EXPECT_EQ(sceneTimeMs(), 0.0f);
  fake->setMusicMs(1500.0f);
  EXPECT_EQ(sceneTimeMs(), -500.0f);
}

TEST_F(NativeFake, SeekAsksForBytesAndMovesThePosition) {
  startUp(0);
  struct Case { int ms; std::uint64_t bytes; };
  // 5 ms is 882 bytes, so -5 ms asks for -882 in its unsigned 64-bit form.
  for (Case c : {Case{1000, 176400}, Case{1, 176}, Case{429, 75675}, Case{0, 0}, Case{-5, static_cast<std::uint64_t>(-882)}}) {
    seekMusicMs(c.ms);
    EXPECT_EQ(fake->lastSeekBytes(), c.bytes) << c.ms;
    EXPECT_EQ(fake->lastSeekMs(), c.ms) << c.ms;
  }
  fake->setMusicMs(5000.0f);
  audioSeekMs(1000);
  EXPECT_EQ(audioPositionMs(), 1000.0f);  // latency 0 here
}

TEST_F(NativeFake, PauseAndPlayAreObservable) {
  startUp(0);
  EXPECT_FALSE(fake->playing());
  audioPlay();
  EXPECT_TRUE(fake->playing());
  pauseMusic();
  EXPECT_TRUE(fake->paused());
  playMusic();
  EXPECT_EQ(fake->playCount(), 2);
  EXPECT_EQ(fake->pauseCount(), 1);
  // Counting devices does not appear among the calls; only init, stream, play and pause do, in
  // that order.
  EXPECT_EQ(fake->calls(), (std::vector<FakeCall>{FakeCall::Init, FakeCall::FileStream, FakeCall::Play,
                                                   FakeCall::Pause, FakeCall::Play}));
}

TEST_F(NativeFake, DevicesAreNumberedFromOne) {
  fake->setDevices({"first", "second", "third"});
  EXPECT_EQ(audioDeviceCount(), 0);  // nothing counted before the check
  ASSERT_EQ(audioCheckAndCountDevices(), 1);
  EXPECT_EQ(audioDeviceCount(), 3);
  EXPECT_STREQ(audioDeviceName(1), "first");
  EXPECT_STREQ(audioDeviceName(3), "third");
  EXPECT_STREQ(audioDeviceName(4), "");
  EXPECT_STREQ(audioDeviceName(0), "");
  EXPECT_EQ(audioDeviceDescription(-7), "");
  EXPECT_EQ(audioDeviceIndices(), (std::vector<int>{1, 2, 3}));
  // Counting never asks for device 0 and stops at the first index without a description.
  EXPECT_EQ(fake->descriptionQueries().front(), 1);
  // The fourth query is index 4, the first without a description, after indices 1, 2 and 3.
  EXPECT_EQ(fake->descriptionQueries()[3], 4);
}

TEST_F(NativeFake, NoDeviceOrWrongVersionCountsNothing) {
  fake->setDevices({});
  EXPECT_EQ(audioCheckAndCountDevices(), 1);
  EXPECT_EQ(numAudioDevices(), 0);
  EXPECT_TRUE(audioDeviceIndices().empty());

  fake = &useFakeAudio();
  // An unsupported version fails the check, counts nothing and asks for no description.
  fake->setVersion(0x02040000u);
  EXPECT_EQ(audioCheckAndCountDevices(), 0);
  EXPECT_FALSE(audioAvailable());
  EXPECT_EQ(audioDeviceCount(), 0);
  EXPECT_TRUE(fake->descriptionQueries().empty());
}

TEST_F(NativeFake, FailuresShowInResultsAndErrorCode) {
  fake->setUpdatePeriodMs(100);
  fake->setInitFails(true);
  EXPECT_EQ(audioInit(1), 0);
  // A failed init returns 0, sets the device-open error and leaves the latency at 0.
  EXPECT_EQ(audioLastErrorCode(), kAudioDeviceOpenFailed);
  EXPECT_EQ(audioLatencySamples(), 0);
  EXPECT_FALSE(initAudio(1));

  fake->setStreamFails(true);
  EXPECT_EQ(audioStreamFromFile("missing.ogg"), 0);
  // A failed stream leaves the handle at 0 and sets the file-open error; the path asked for is
  // still recorded.
  EXPECT_EQ(audioStreamHandle(), 0u);
  EXPECT_EQ(audioLastErrorCode(), kAudioFileOpenFailed);
  EXPECT_FALSE(openMusicFile("missing.ogg"));
  EXPECT_EQ(fake->lastStreamPath(), "missing.ogg");
}

TEST_F(NativeFake, InitRecordsBufferUpdateAndFrequency) {
  fake->setBufferLengthMs(500);
  startUp(100);
  EXPECT_EQ(fake->initDevice(), 1);
  EXPECT_EQ(fake->initFrequency(), 44100);
  EXPECT_EQ(audioBufferLengthMs(), 500.0f);
  EXPECT_EQ(audioUpdatePeriodMs(), 100.0f);
  EXPECT_TRUE(fake->lastStreamLoops());
}

TEST_F(NativeFake, StreamLengthInMilliseconds) {
  // The 1000 extra bytes are 5.67 ms, truncated to 5, so the length is 80005; before start-up it
  // reads 0.
  fake->setStreamLengthBytes(176400ull * 80 + 1000);  // 80.0056 s
  EXPECT_EQ(audioLengthMs(), 0);
  startUp(0);
  EXPECT_EQ(audioLengthMs(), 80005);
  EXPECT_EQ(musicLengthMs(), 80005);
}

TEST_F(NativeFake, MemoryStreamPassesItsLength) {
  static const unsigned char bytes[16] = {};
  EXPECT_TRUE(streamMemory(bytes, sizeof bytes));
  EXPECT_EQ(fake->lastMemoryLength(), 16u);
}

TEST_F(NativeFake, ChannelVolumeKeepsFrequencyAndPan) {
  startUp(0);
  audioSetChannelVolume(37);
  EXPECT_EQ(fake->attributes().volume, 37);
  EXPECT_EQ(fake->attributes().frequency, 44100);
  EXPECT_EQ(fake->attributes().pan, 0);
  setMusicVolume(150);  // handed on unchanged
  EXPECT_EQ(fake->attributes().volume, 150);
  audioSetMasterVolume(0.995f);
  EXPECT_EQ(fake->masterVolume(), 100);
}

TEST_F(NativeFake, FreeWithoutStreamOnlyReleasesOutput) {
  freeAudio();
  // With no stream, freeing releases only the output; with a stream, the stream is freed just
  // before the output.
  EXPECT_EQ(fake->calls(), std::vector<FakeCall>{FakeCall::FreeOutput});
  startUp(0);
  audioFree();
  EXPECT_EQ(fake->calls().back(), FakeCall::FreeOutput);
  EXPECT_EQ(fake->calls()[fake->calls().size() - 2], FakeCall::FreeStream);
  EXPECT_NE(audioStreamHandle(), 0u);  // the handle keeps its old value
}

TEST_F(NativeFake, SceneTimeIntSubtractsFromTheTruncatedClock) {
  startUp(0);
  const struct {
    std::uint64_t samples;
    int sceneMs;
  } cases[] = {{88240, 0},    // 2000.907 ms
               {88178, -1},   // 1999.501 ms: 1999 - 2000, where the float difference truncates to 0
               {88200, 0},    // 2000 ms exactly
               {44100, -1000}};
  for (const auto& c : cases) {
    fake->setPositionBytes(4 * c.samples);
    EXPECT_EQ(sceneTimeMsInt(), c.sceneMs) << c.samples;
  }
}

}  // namespace
}  // namespace quill::audio
