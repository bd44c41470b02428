// The system backend's playback thread with parts of the test's own: what it
// hands to the output, and what a clock read sees while it works.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <vector>

#include "audio/native.hpp"
#include "audio/system_backend.hpp"
#include "playback_fakes.hpp"

namespace quill::audio {
namespace {

using namespace std::chrono_literals;
using test::Gate;
using test::KeepingSink;
using test::ManualClock;
using test::RampDecoder;

class SystemBackendParts : public ::testing::Test {
 protected:
  // Output on device 1 through a KeepingSink; the "music files" opened are
  // `decoder`, then `later` one by one.
  void start(std::unique_ptr<Decoder> decoder, std::vector<std::unique_ptr<Decoder>> later = {}) {
    SystemParts parts;
    parts.now = clock.fn();
    parts.openSink = [s = sink](const std::string&) { return std::make_unique<KeepingSink>(s); };
    auto files = std::make_shared<std::vector<std::unique_ptr<Decoder>>>(std::move(later));
    files->insert(files->begin(), std::move(decoder));
    parts.openFile = [files](const std::string&, int&) {
      std::unique_ptr<Decoder> next;
      if (!files->empty()) {
        next = std::move(files->front());
        files->erase(files->begin());
      }
      return next;
    };
    installBackend(makeSystemBackend(std::move(parts)));
    ASSERT_EQ(audioCheckAndCountDevices(), 1);
    ASSERT_EQ(audioInit(1), 1);
    ASSERT_EQ(audioStreamFromFile("music"), 1);
  }
  void TearDown() override { installBackend(nullptr); }

  std::shared_ptr<KeepingSink::State> sink = std::make_shared<KeepingSink::State>();
  ManualClock clock;
};

TEST_F(SystemBackendParts, ClockReadsNeverWaitForThePlaybackThread) {
  struct Case {
    const char* where;
    bool inDecoder;
  };
  for (Case c : {Case{"writing to the device", false}, Case{"decoding", true}}) {
    SCOPED_TRACE(c.where);
    sink = std::make_shared<KeepingSink::State>();
    auto gate = std::make_shared<Gate>();
    auto decoder = std::make_unique<RampDecoder>(44100 * 10);
    if (c.inDecoder) {
      decoder->gateReads(gate);
    } else {
      sink->writeGate = gate;
    }
    start(std::move(decoder));
    audioPlay();
    ASSERT_TRUE(gate->waitUntilArrived());
    // The playback thread now stands inside the call; a read must still answer.
    auto read = std::async(std::launch::async, [] { return audioPositionMs(); });
    const bool answered = read.wait_for(5s) == std::future_status::ready;
    gate->open();
    read.get();
    EXPECT_TRUE(answered);
    installBackend(nullptr);
  }
}

// A stream's bytes may be freed as soon as another stream replaces it: by
// then the playback thread must have let go of its decoder.
TEST_F(SystemBackendParts, ANewStreamWaitsUntilThePlaybackThreadLetsGoOfTheOldOne) {
  auto gate = std::make_shared<Gate>();
  auto first = std::make_unique<RampDecoder>(44100);
  auto firstGone = std::make_shared<std::atomic<bool>>(false);
  first->gateReads(gate);
  first->reportGone(firstGone);
  std::vector<std::unique_ptr<Decoder>> later;
  later.push_back(std::make_unique<RampDecoder>(44100));
  start(std::move(first), std::move(later));
  audioPlay();
  ASSERT_TRUE(gate->waitUntilArrived());  // the thread decodes the first stream

  auto replace = std::async(std::launch::async, [] { return audioStreamFromFile("second"); });
  const bool waited = replace.wait_for(200ms) == std::future_status::timeout;
  gate->open();
  EXPECT_EQ(replace.get(), 1);
  EXPECT_TRUE(waited);
  EXPECT_TRUE(*firstGone);
}

// What reaches the device, sample by sample, for a stream whose samples are
// their frame numbers.
TEST_F(SystemBackendParts, WhatReachesTheDevice) {
  struct Case {
    const char* what;
    std::int64_t streamFrames;
    std::int64_t brokenFrom;   // the decoder fails from here on
    std::int64_t takeAtMost;   // frames the device takes per write
    int channelVolume;         // 0..100
    float masterLevel;         // 0..1
    std::int16_t (*expected)(std::int64_t frame);  // frame counted on past the loop
  };
  const Case cases[] = {
      {"whole stream, looping", 7000, INT64_MAX, INT64_MAX, 100, 1.0f,
       [](std::int64_t f) { return test::rampSample(f % 7000); }},
      // What the device did not take comes first in the next write.
      {"device takes less than offered", 7000, INT64_MAX, 1000, 100, 1.0f,
       [](std::int64_t f) { return test::rampSample(f % 7000); }},
      {"device takes one frame at a time", 7000, INT64_MAX, 1, 100, 1.0f,
       [](std::int64_t f) { return test::rampSample(f % 7000); }},
      {"channel volume", 7000, INT64_MAX, INT64_MAX, 50, 1.0f,
       [](std::int64_t f) { return static_cast<std::int16_t>(test::rampSample(f % 7000) / 2); }},
      {"master volume", 7000, INT64_MAX, INT64_MAX, 100, 0.25f,
       [](std::int64_t f) { return static_cast<std::int16_t>(test::rampSample(f % 7000) / 4); }},
      {"both volumes multiply", 7000, INT64_MAX, INT64_MAX, 40, 0.5f,
       [](std::int64_t f) { return static_cast<std::int16_t>(test::rampSample(f % 7000) * 2000 / 10000); }},
      {"muted", 7000, INT64_MAX, INT64_MAX, 0, 1.0f, [](std::int64_t) { return std::int16_t{0}; }},
      // A broken stream plays silence, so the device and the clock go on.
      {"decode error", 44100, 5000, INT64_MAX, 100, 1.0f,
       [](std::int64_t f) { return f < 5000 ? test::rampSample(f) : std::int16_t{0}; }},
  };
  constexpr std::int64_t kChecked = 20000;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    sink = std::make_shared<KeepingSink::State>();
    sink->drains = true;
    sink->takeAtMost = c.takeAtMost;
    auto decoder = std::make_unique<RampDecoder>(c.streamFrames);
    decoder->breakAt(c.brokenFrom);
    start(std::move(decoder));
    audioSetChannelVolume(c.channelVolume);
    audioSetMasterVolume(c.masterLevel);
    audioPlay();
    ASSERT_TRUE(test::waitForFrames(*sink, kChecked));
    installBackend(nullptr);  // stops the playback thread

    int mismatches = 0;
    for (std::int64_t f = 0; f < kChecked; ++f) {
      const std::int16_t want = c.expected(f);
      const auto left = sink->samples[static_cast<std::size_t>(2 * f)];
      const auto right = sink->samples[static_cast<std::size_t>(2 * f + 1)];
      if ((left != want || right != want) && ++mismatches <= 3) {
        ADD_FAILURE() << "frame " << f << ": " << left << "/" << right << ", expected " << want;
      }
    }
    EXPECT_EQ(mismatches, 0);
  }
}

}  // namespace
}  // namespace quill::audio
