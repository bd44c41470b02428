#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "audio/fake_audio.hpp"
#include "audio/noise.hpp"
#include "audio/timebase.hpp"
#include "show/clock_readers.hpp"

namespace quill::show {
namespace {

TEST(ClockReadersTest, NoiseIndexRoundsUpAndWrapsToSixteenBits) {
  const struct {
    float musicMs;
    float rate;
    std::uint16_t index;
  } cases[] = {
      {2000.0f, 77.3f, 0},
      {2000.5f, 77.3f, 39},        // 38.65 rounds up, not down
      {2001.0f, 77.3f, 78},        // 77.3 -> 78
      {2010.0f, 1.0f, 10},         // whole products stay
      {1999.0f, 1.0f, 65535},      // -1 reads the last entry
      {1999.0f, 77.3f, 65459},     // ceiling(-77.3) = -77
      {2000.0f + 65536.0f, 1.0f, 0},
      {2000.0f + 65537.0f, 1.0f, 1},
      {2000.0f + 70000.0f, 2.0f, static_cast<std::uint16_t>(140000 % 65536)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(noiseIndexAt(c.musicMs, c.rate), c.index) << c.musicMs << " x " << c.rate;
  }
}

TEST(ClockReadersTest, NoiseIndexIsDefinedFarBeyondThe32BitRange) {
  // 1e12 ms at 77.3 per ms is far past 2^31; the index is still the true
  // value modulo 65536.
  const float position = (1.0e12f - 2000.0f) * 77.3f;
  const double expected = std::fmod(std::ceil(static_cast<double>(position)), 65536.0);
  EXPECT_EQ(noiseIndexAt(1.0e12f, 77.3f), static_cast<std::uint16_t>(expected));
  EXPECT_EQ(noiseIndexAt(std::numeric_limits<float>::quiet_NaN(), 77.3f), 0);
  EXPECT_EQ(noiseIndexAt(std::numeric_limits<float>::infinity(), 77.3f), 0);
}

TEST(ClockReadersTest, NoiseRunFollowsTheClockPositionAndWraps) {
  EXPECT_TRUE(noiseRunIndices(2000.0f, 0).empty());
  EXPECT_TRUE(noiseRunIndices(2000.0f, -3).empty());
  EXPECT_EQ(noiseRunIndices(2000.0f, 1), (std::vector<std::uint16_t>{1}));  // k + 1, not k
  EXPECT_EQ(noiseRunIndices(2001.0f, 3), (std::vector<std::uint16_t>{79, 80, 81}));
  // Scene time -1.5 / 77.3 ms puts the position at -1.5: index -1, then across the wrap.
  const float justBefore = 2000.0f - 1.5f / 77.3f;
  EXPECT_EQ(noiseIndexAt(justBefore, noiseEntriesPerMs), 65535);
  EXPECT_EQ(noiseRunIndices(justBefore, 3), (std::vector<std::uint16_t>{0, 1, 2}));
}

class ClockReadersOnFakeClockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    audio::initNoiseTables();
    audio::useFakeAudio().setMusicMs(2345.5f);
  }
};

TEST_F(ClockReadersOnFakeClockTest, ClockReadersUseTheNoiseTableAtTheClockPosition) {
  EXPECT_EQ(currentBeat(), audio::beatOfMusicMs(2345.5f));
  EXPECT_EQ(noiseNow(), audio::noiseFloatAt(noiseIndexAt(2345.5f, 77.3f)));
  EXPECT_EQ(noiseNowAtRate(3.0f), audio::noiseFloatAt(noiseIndexAt(2345.5f, 3.0f)));
  const std::vector<float> run = noiseRunNow(4);
  const std::vector<std::uint16_t> indices = noiseRunIndices(2345.5f, 4);
  ASSERT_EQ(run.size(), 4u);
  for (std::size_t i = 0; i < run.size(); ++i) EXPECT_EQ(run[i], audio::noiseFloatAt(indices[i]));
  EXPECT_TRUE(noiseRunNow(0).empty());
}

TEST_F(ClockReadersOnFakeClockTest, EntriesAWholeTableApartAreTheSame) {
  // 65536 / 77.3 ms apart the index differs by about a table length; check
  // with a rate that makes it exact.
  audio::useFakeAudio().setSceneMs(100.0f);
  const float first = noiseNowAtRate(1.0f);
  audio::useFakeAudio().setSceneMs(100.0f + 65536.0f);
  EXPECT_EQ(noiseNowAtRate(1.0f), first);
}

}  // namespace
}  // namespace quill::show
