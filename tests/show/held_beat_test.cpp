// The clock the test tools hold for a beat: the first music time at which a
// frame (and everything else that reads the clock's beat) sees that beat.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "audio/binding.hpp"
#include "audio/clock.hpp"
#include "audio/fake_audio.hpp"
#include "audio/timebase.hpp"
#include "show/timeline.hpp"

namespace quill::show {
namespace {

using audio::firstMusicMsOfBeat;

float floatBelow(float x) { return std::nextafter(x, -std::numeric_limits<float>::infinity()); }

// Beats where the timeline changes; at 8 and 16 the plain float inverse lands
// a step short, and no music time gives the exact beat (the first reaching it
// is a step above).
TEST(HeldBeat, AnIntegerBeatIsDrawnAsThatBeat) {
  for (float beat : {8.0f, 16.0f, 64.0f, 96.0f}) {
    const float musicMs = firstMusicMsOfBeat(beat);
    const float drawn = decideFrame(musicMs).beat;
    EXPECT_GE(drawn, beat) << beat;
    EXPECT_EQ(std::floor(drawn), beat) << beat;
    EXPECT_EQ(timelineAt(drawn), timelineAt(beat)) << beat;
    EXPECT_LT(decideFrame(floatBelow(musicMs)).beat, beat) << beat;
    // The parameter playback, the overlay and the lightmaps' clock beat.
    EXPECT_EQ(audio::beatOfMusicMs(musicMs), drawn) << beat;
  }
}

TEST(HeldBeat, AnyBeatGetsTheFirstTimeThatReachesIt) {
  for (float beat : {-1.0f, 0.0f, 3.5f, 7.9f, 15.999999f, 100.25f, 143.99f, 159.0f, 1.0e6f, -1.0e6f}) {
    const float musicMs = firstMusicMsOfBeat(beat);
    EXPECT_GE(decideFrame(musicMs).beat, beat) << beat;
    EXPECT_LT(decideFrame(floatBelow(musicMs)).beat, beat) << beat;
  }
  EXPECT_TRUE(std::isnan(firstMusicMsOfBeat(std::numeric_limits<float>::quiet_NaN())));
}

TEST(HeldBeat, TheToolsClockReadsTheHeldTime) {
  audio::FakeAudio& clock = audio::useFakeAudio();
  for (float beat : {8.0f, 16.0f, 64.0f, 96.0f}) {
    const float musicMs = clock.holdAtBeat(beat);
    EXPECT_EQ(musicMs, firstMusicMsOfBeat(beat));
    EXPECT_EQ(audio::audioPositionMs(), musicMs);
    EXPECT_EQ(decideFrame(audio::audioPositionMs()).beat, decideFrame(musicMs).beat);
    EXPECT_EQ(audio::clockBeat(), decideFrame(musicMs).beat);
  }
}

}  // namespace
}  // namespace quill::show
