// The show's music as the build generated it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "audio/tools/musicgen/synth.hpp"
#include "audio/vorbis_source.hpp"

namespace quill::audio {
namespace {

// Root mean square of the mono mix of interleaved stereo frames in [from, to); an empty range
// divides by 1 and gives 0.
double rms(const std::vector<std::int16_t>& pcm, int from, int to) {
  double sum = 0.0;
  for (int i = from; i < to; ++i) {
    double v = (pcm[static_cast<std::size_t>(i) * 2] + pcm[static_cast<std::size_t>(i) * 2 + 1]) * 0.5;
    sum += v * v;
  }
  return std::sqrt(sum / std::max(1, to - from));
}

class ShowMusic : public ::testing::Test {
 protected:
  void SetUp() override {
    int error = 0;
    source = VorbisSource::openFile(QUILL_MUSIC_FILE, error);
    ASSERT_NE(source, nullptr) << "error " << error;
  }
  std::unique_ptr<VorbisSource> source;
};

TEST_F(ShowMusic, IsLongerThanTheShow) { EXPECT_GE(source->totalFrames(), 75 * 44100); }

TEST_F(ShowMusic, HitsEveryBeatFromTwoSecondsOn) {
  const int frames = 7 * 44100;
  std::vector<std::int16_t> pcm(static_cast<std::size_t>(frames) * 2);
  long got = 0;
  // read may return fewer frames than asked for, so this loops until seven seconds are in; a read
  // that returns nothing fails the test.
  while (got < frames) {
    long n = source->read(pcm.data() + got * 2, frames - got);
    ASSERT_GT(n, 0);
    got += n;
  }
  // 441 / 10 truncates to 44 frames, about one millisecond at 44100 frames per second.
  const int ms = 441 / 10;
  double firstHit = rms(pcm, music::kLeadInFrames, music::kLeadInFrames + 30 * ms);
  // The lead-in has no hit: no 30 ms window comes near the first kick.
  for (int at = 0; at + 30 * ms <= music::kLeadInFrames - 5 * ms; at += 10 * ms) {
    ASSERT_LT(rms(pcm, at, at + 30 * ms), firstHit * 0.25) << "at frame " << at;
  }
  // Every beat (18900 frames, 428.571 ms) the level jumps.
  for (int beat = 0; beat < 11; ++beat) {
    int at = music::kLeadInFrames + beat * music::kBeatFrames;
    double after = rms(pcm, at, at + 30 * ms);
    // The before window runs from 60 to 10 ms ahead of the beat, so it stays clear of the hit's
    // start.
    double before = rms(pcm, at - 60 * ms, at - 10 * ms);
    EXPECT_GT(after, 2.5 * before) << "beat " << beat;
  }
}

TEST(MusicSynth, SameEveryRunAndNeverSilentAfterTheLeadIn) {
  auto a = music::synthesiseShowMusic(44100 * 3);
  auto b = music::synthesiseShowMusic(44100 * 3);
  // Two runs must match sample for sample.
  EXPECT_EQ(a, b);
  // Frames from 88200 on lie after the two-second lead-in, where the level must stay above 1000.
  EXPECT_GT(rms(a, 88200, 44100 * 3), 1000.0);
  EXPECT_TRUE(music::synthesiseShowMusic(0).empty());
}

}  // namespace
}  // namespace quill::audio
