/*
 * Checks the conversions between music time, scene time and beats against exact floats, checks
 * that firstMusicMsOfBeat finds the first music time whose beat reaches a given beat, and checks
 * that the fake clock's readers agree with the conversions. The expected values show a 2000 ms
 * lead-in before scene time 0 and 140 beats in every 60000 ms of scene time.
 */
#include "audio/timebase.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "audio/binding.hpp"
#include "audio/clock.hpp"
#include "audio/fake_audio.hpp"

namespace quill::audio {
namespace {

// The next float toward minus infinity, used to show that a found music time is the smallest one
// that reaches its beat.
float floatBelow(float x) { return std::nextafter(x, -std::numeric_limits<float>::infinity()); }

// Hand values. The ones marked "order" tell the float order of the
// operations apart: another order gives a neighbouring float.
TEST(Timebase, ConversionsAgainstHandValues) {
  const struct {
    const char* what;
    float got, expected;
  } cases[] = {
      {"scene time 0 is music time 2000", sceneMsOfMusicMs(2000.0f), 0.0f},
      {"inside the lead-in", sceneMsOfMusicMs(1500.0f), -500.0f},
      {"back to music time", musicMsOfSceneMs(-500.0f), 1500.0f},
      {"60000 ms are 140 beats", beatOfSceneMs(60000.0f), 140.0f},
      {"30000 ms are 70 beats", beatOfSceneMs(30000.0f), 70.0f},
      {"order: multiply, then divide", beatOfSceneMs(3.0f), 0.007f},  // s * (140 / 60000): 0.00699999975
      {"beat 0 at music time 2000", beatOfMusicMs(2000.0f), 0.0f},
      {"beat 7", beatOfMusicMs(5000.0f), 7.0f},
      {"before the lead-in ends", beatOfMusicMs(-1000.0f), -7.0f},
      {"order: lead-in off first", beatOfMusicMs(2003.0f), 0.007f},  // t * 140 / 60000 - 14 / 3: 0.00699996948
      {"beat 7 is 3000 ms", sceneMsOfBeat(7.0f), 3000.0f},
      {"beat 1", sceneMsOfBeat(1.0f), 428.571442f},
      {"order: b * 60 / 140 * 1000", sceneMsOfBeat(74.75f), 32035.712890625f},  // b * 60000 / 140: 32035.71484375
  };
  // Exact equality rather than a tolerance, because the order cases differ from a wrong order only
  // in the last float step.
  for (const auto& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;
  // NaN passes through the conversion as NaN.
  EXPECT_TRUE(std::isnan(beatOfMusicMs(std::numeric_limits<float>::quiet_NaN())));
}

TEST(Timebase, FirstMusicTimeOfABeatReachesItAndTheFloatBelowDoesNot) {
  // Negative, huge and fractional beats, and 15.999999 just below a whole beat, test the search
  // beyond the easy cases.
  for (float beat : {-1.0e6f, -1.0f, 0.0f, 2.0f, 3.5f, 7.9f, 8.0f, 15.999999f, 16.0f, 100.25f, 159.0f, 164.0f, 1.0e6f}) {
    const float musicMs = firstMusicMsOfBeat(beat);
    EXPECT_GE(beatOfMusicMs(musicMs), beat) << beat;
    // If the float below also reached the beat, musicMs would not be the first time of that beat.
    EXPECT_LT(beatOfMusicMs(floatBelow(musicMs)), beat) << beat;
  }
  EXPECT_TRUE(std::isnan(firstMusicMsOfBeat(std::numeric_limits<float>::quiet_NaN())));
}

TEST(Timebase, ThePlainInverseCanLandAStepShort) {
  // Why holding the clock at a beat needs the search: beat 8 by the inverse
  // formulas reads 7.9999995.
  const float plain = musicMsOfSceneMs(sceneMsOfBeat(8.0f));
  EXPECT_LT(beatOfMusicMs(plain), 8.0f);
  // The search lands above the plain inverse, on the first time that really reads 8.
  EXPECT_GT(firstMusicMsOfBeat(8.0f), plain);
  EXPECT_GE(beatOfMusicMs(firstMusicMsOfBeat(8.0f)), 8.0f);
}

TEST(Timebase, TheClockReadersConvertTheMusicTime) {
  FakeAudio& fake = useFakeAudio();
  fake.setMusicMs(2003.0f);
  // Music time 2003 is 3 ms into the scene, so the beat matches the multiply-then-divide order
  // case.
  EXPECT_EQ(sceneTimeMs(), 3.0f);
  EXPECT_EQ(clockBeat(), 0.007f);
  fake.setSceneMs(3000.0f);
  EXPECT_EQ(audioPositionMs(), 5000.0f);
  EXPECT_EQ(clockBeat(), 7.0f);
}

TEST(Timebase, HoldingTheFakeClockAtABeat) {
  FakeAudio& fake = useFakeAudio();
  for (float beat : {8.0f, 16.0f, 64.0f, 96.0f, 3.5f}) {
    const float musicMs = fake.holdAtBeat(beat);
    EXPECT_EQ(musicMs, firstMusicMsOfBeat(beat)) << beat;
    EXPECT_EQ(audioPositionMs(), musicMs) << beat;
    EXPECT_GE(clockBeat(), beat) << beat;
    // The held clock reaches the beat without passing into the next whole beat.
    EXPECT_EQ(std::floor(clockBeat()), std::floor(beat)) << beat;
  }
}

}  // namespace
}  // namespace quill::audio
