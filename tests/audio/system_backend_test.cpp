// The real layer on ALSA's "null" device, which every machine has: it plays
// nothing but advances in real time.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "audio/backend.hpp"
#include "audio/binding.hpp"
#include "audio/native.hpp"
#include "audio/sink.hpp"
#include "audio/vorbis_source.hpp"
#include "ogg_fixture.hpp"
#include "playback_fakes.hpp"

namespace quill::audio {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }
double msSince(Clock::time_point t) { return ms(Clock::now() - t); }

class NullDevice : public ::testing::Test {
 protected:
  void SetUp() override {
    installBackend(makeSystemBackend());
    ASSERT_EQ(audioCheckAndCountDevices(), 1);
    ASSERT_GE(audioDeviceCount(), 1);
    ASSERT_EQ(audioInit(audioDeviceCount()), 1);  // "null" is always last
    latencyMs = clockMsFromSamples(audioLatencySamples());
  }
  void TearDown() override { installBackend(nullptr); }

  void openSine(int frames, int channels = 2) {
    std::string path = test::writeTempFile("sine" + std::to_string(frames) + ".ogg", test::sineOgg(frames, channels));
    ASSERT_EQ(audioStreamFromFile(path.c_str()), 1);
  }
  float latencyMs = 0.0f;
};

TEST_F(NullDevice, TheNullDeviceIsListedLastWithItsDescription) {
  EXPECT_STRNE(audioDeviceName(audioDeviceCount()), "");
  EXPECT_STREQ(audioDeviceName(audioDeviceCount() + 1), "");
  EXPECT_EQ(audioUpdatePeriodMs(), 10.0f);
  EXPECT_EQ(audioLatencySamples(), 220);
}

TEST_F(NullDevice, StandsStillBeforePlayAndWhilePaused) {
  openSine(88200);
  EXPECT_EQ(audioPositionMs(), latencyMs);
  std::this_thread::sleep_for(150ms);
  EXPECT_EQ(audioPositionMs(), latencyMs);

  // Played time lies between the shortest and the longest wall interval the calls allow.
  auto a = Clock::now();
  audioPlay();
  auto b = Clock::now();
  std::this_thread::sleep_for(300ms);
  auto c = Clock::now();
  audioPause();
  auto d = Clock::now();
  float paused = audioPositionMs();
  EXPECT_GE(paused - latencyMs, ms(c - b) - 1.0);
  EXPECT_LE(paused - latencyMs, ms(d - a) + 1.0);
  std::this_thread::sleep_for(200ms);
  EXPECT_EQ(audioPositionMs(), paused);

  // Resuming goes on from where it stood.
  a = Clock::now();
  audioPlay();
  b = Clock::now();
  std::this_thread::sleep_for(100ms);
  c = Clock::now();
  float resumed = audioPositionMs() - paused;
  d = Clock::now();
  EXPECT_GE(resumed, ms(c - b) - 1.0);
  EXPECT_LE(resumed, ms(d - a) + 1.0);
}

TEST_F(NullDevice, AdvancesWithTheWallClockAndNeverBackwards) {
  openSine(88200);
  float before = audioPositionMs();
  audioPlay();
  auto start = Clock::now();
  float previous = before;
  int backward = 0;
  while (msSince(start) < 1000.0) {
    std::this_thread::sleep_for(5ms);
    float now = audioPositionMs();
    if (now < previous) ++backward;
    previous = now;
  }
  float elapsedMusic = audioPositionMs() - before;
  double elapsedWall = msSince(start);
  EXPECT_EQ(backward, 0);
  EXPECT_NEAR(elapsedMusic, elapsedWall, 20.0);
}

TEST_F(NullDevice, SeekMovesThePosition) {
  openSine(88200);
  EXPECT_EQ(audioSeekMs(1000), 1);
  EXPECT_EQ(audioPositionSamples(), 44100 + 220);
  EXPECT_EQ(audioPositionMs(), clockMsFromSamples(44100 + 220));

  audioPlay();
  std::this_thread::sleep_for(100ms);
  seekMusicMs(300);
  float afterSeek = audioPositionMs();
  EXPECT_GE(afterSeek, 300.0f);
  EXPECT_LT(afterSeek, 340.0f);

  // Past the end, or negative: refused, the position stays.
  audioPause();
  float kept = audioPositionMs();
  EXPECT_EQ(audioSeekMs(2000), 0);
  EXPECT_EQ(audioSeekMs(-10), 0);
  EXPECT_EQ(audioPositionMs(), kept);
}

TEST_F(NullDevice, TheStreamLoopsAtItsLength) {
  openSine(22050);  // 500 ms
  ASSERT_EQ(audioSeekMs(400), 1);
  auto a = Clock::now();
  audioPlay();
  auto b = Clock::now();
  std::this_thread::sleep_for(250ms);
  auto c = Clock::now();
  float wrapped = audioPositionMs() - latencyMs;
  auto d = Clock::now();
  EXPECT_GE(wrapped, 400.0 + ms(c - b) - 500.0 - 1.0);
  EXPECT_LE(wrapped, 400.0 + ms(d - a) - 500.0 + 1.0);
}

TEST_F(NullDevice, DecodedLengthIsExact) {
  struct Case { int frames; int channels; };
  for (Case c : {Case{22050, 2}, Case{12345, 1}, Case{44100 * 3 + 7, 2}}) {
    auto ogg = test::sineOgg(c.frames, c.channels);
    ASSERT_EQ(audioStreamFromMemory(ogg.data(), ogg.size()), 1);
    EXPECT_EQ(currentBackend().streamLengthBytes(audioStreamHandle()), static_cast<std::uint64_t>(c.frames) * 4);
    EXPECT_EQ(audioLengthMs(), static_cast<int>(static_cast<float>(c.frames / 44100.0) * 1000.0f));

    int error = 0;
    auto source = VorbisSource::openMemory(ogg.data(), ogg.size(), error);
    ASSERT_NE(source, nullptr);
    std::vector<std::int16_t> buf(2 * 1000);
    long total = 0;
    for (long n; (n = source->read(buf.data(), 1000)) > 0;) total += n;
    EXPECT_EQ(total, c.frames);
  }
  EXPECT_EQ(audioLengthMs(), 3000);
}

TEST_F(NullDevice, BadStreamsFailWithAnErrorCode) {
  EXPECT_EQ(audioStreamFromFile("/nonexistent/zene.ogg"), 0);
  EXPECT_EQ(audioLastErrorCode(), kAudioFileOpenFailed);
  EXPECT_EQ(audioStreamHandle(), 0u);
  EXPECT_EQ(audioPlay(), 0);

  std::vector<std::uint8_t> garbage(4096, 0x5A);
  EXPECT_EQ(audioStreamFromMemory(garbage.data(), garbage.size()), 0);
  EXPECT_EQ(audioLastErrorCode(), kAudioUnsupportedFormat);
  EXPECT_FALSE(openMusicFile(test::writeTempFile("garbage.ogg", garbage)));

  auto ogg = test::sineOgg(22050, 2);
  EXPECT_EQ(audioStreamFromMemory(ogg.data(), 0), 0);
  EXPECT_EQ(audioStreamFromMemory(nullptr, 100), 0);
  EXPECT_EQ(audioLastErrorCode(), kAudioBadArgument);

  // Other sample rates are refused rather than played at the wrong speed.
  std::vector<std::int16_t> pcm(2 * 4800, 0);
  auto other = encodeOggVorbis(pcm, 2, 48000, 0.1f);
  EXPECT_EQ(audioStreamFromMemory(other.data(), other.size()), 0);
  EXPECT_EQ(audioLastErrorCode(), kAudioUnsupportedFormat);
}

// Where each Ogg page starts, and the granule position (frames decoded by its
// end) that it carries.
struct OggPage {
  std::size_t offset;
  std::int64_t granule;
};
std::vector<OggPage> oggPages(const std::vector<std::uint8_t>& ogg) {
  std::vector<OggPage> pages;
  std::size_t at = 0;
  while (at + 27 <= ogg.size()) {
    std::int64_t granule = 0;
    for (int i = 7; i >= 0; --i) granule = granule << 8 | ogg[at + 6 + static_cast<std::size_t>(i)];
    const std::size_t segments = ogg[at + 26];
    std::size_t body = 0;
    for (std::size_t i = 0; i < segments; ++i) body += ogg[at + 27 + i];
    pages.push_back({at, granule});
    at += 27 + segments + body;
  }
  return pages;
}

// A cut stream holds what its whole pages hold and is read only up to its
// given length (the sanitizer build checks the reads).
TEST_F(NullDevice, CutStreamsHoldWhatTheirWholePagesHold) {
  const auto ogg = test::sineOgg(44100 * 3, 2);
  const auto pages = oggPages(ogg);
  ASSERT_GE(pages.size(), 4u);
  std::size_t firstAudio = 0;
  while (firstAudio < pages.size() && pages[firstAudio].granule <= 0) ++firstAudio;
  ASSERT_LT(firstAudio, pages.size() - 1);
  struct Case {
    const char* what;
    std::size_t bytes;
    bool opens;
    std::int64_t frames;
  };
  const Case cases[] = {
      {"cut inside the headers", pages[1].offset + 10, false, 0},
      {"headers only", pages[firstAudio].offset, true, 0},
      {"without its last page", pages.back().offset, true, pages[pages.size() - 2].granule},
      {"whole", ogg.size(), true, 44100 * 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<std::uint8_t> cut(ogg.begin(), ogg.begin() + static_cast<std::ptrdiff_t>(c.bytes));
    ASSERT_EQ(audioStreamFromMemory(cut.data(), cut.size()), c.opens ? 1 : 0);
    if (!c.opens) {
      EXPECT_EQ(audioLastErrorCode(), kAudioUnsupportedFormat);
      continue;
    }
    EXPECT_EQ(currentBackend().streamLengthBytes(audioStreamHandle()), static_cast<std::uint64_t>(c.frames) * 4);
    int error = 0;
    auto source = VorbisSource::openMemory(cut.data(), cut.size(), error);
    ASSERT_NE(source, nullptr);
    std::vector<std::int16_t> buf(2 * 1000);
    std::int64_t decoded = 0;
    for (long n; (n = source->read(buf.data(), 1000)) > 0;) decoded += n;
    EXPECT_EQ(decoded, c.frames);
  }
}

TEST(PacedSink, ConsumesAtTheClocksPaceAlsoWhenStarved) {
  test::ManualClock clock;
  PacedSink sink(clock.fn());
  std::vector<std::int16_t> frames(2 * kSinkBufferFrames, 0);
  EXPECT_EQ(sink.delay(), 0);
  EXPECT_EQ(sink.space(), kSinkBufferFrames);
  clock.advanceMs(500);  // nothing is consumed before the first write
  EXPECT_EQ(sink.write(frames.data(), 441), 441);  // starts the clock
  EXPECT_EQ(sink.delay(), 441);
  clock.advanceMs(5);
  EXPECT_EQ(sink.delay(), 441 - 220);
  // Never more than a buffer ahead of what was heard.
  EXPECT_EQ(sink.write(frames.data(), kSinkBufferFrames), kSinkBufferFrames - 221);
  EXPECT_EQ(sink.space(), 0);
  clock.advanceMs(5 + 100 + 50);
  // 7056 frames heard (160 ms) of 4630 given: the position follows the clock
  // and the writer is asked for more than a buffer to catch up.
  EXPECT_EQ(sink.delay(), 4630 - 7056);
  EXPECT_EQ(sink.space(), kSinkBufferFrames + 2426);
  sink.drop();
  EXPECT_EQ(sink.delay(), 0);
  clock.advanceMs(100);
  EXPECT_EQ(sink.delay(), 0);  // stopped until the next write or start
  // Started from the moment play was asked for, not when the playback thread
  // got round to it.
  const std::int64_t asked = clock.fn()();
  clock.advanceMs(10);
  sink.start(asked);
  EXPECT_EQ(sink.delay(), -441);
}

TEST(SystemBackend, CallsOutOfOrderFailCleanly) {
  installBackend(makeSystemBackend());
  EXPECT_EQ(audioStreamFromFile("x.ogg"), 0);
  EXPECT_EQ(audioLastErrorCode(), kAudioNotInitialised);
  EXPECT_EQ(audioPlay(), 0);
  EXPECT_EQ(audioPositionMs(), 0.0f);
  audioCheckAndCountDevices();
  EXPECT_EQ(audioInit(0), 0);
  EXPECT_EQ(audioLastErrorCode(), kAudioNoSuchDevice);
  EXPECT_EQ(audioInit(audioDeviceCount() + 1), 0);
  ASSERT_EQ(audioInit(audioDeviceCount()), 1);
  EXPECT_EQ(audioInit(audioDeviceCount()), 0);
  EXPECT_EQ(audioLastErrorCode(), kAudioAlreadyInitialised);
  audioFree();
  EXPECT_EQ(audioInit(audioDeviceCount()), 1);  // free releases the output for a new init
  installBackend(nullptr);
}

}  // namespace
}  // namespace quill::audio
