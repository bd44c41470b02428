/*
 * Checks the scene's beat-indexed tables: the flicker photo per quarter beat, the slide photo and
 * sector pairs, the slide window, flash strength and envelope, and the overlay that turns from a
 * flash into a darkening at beat 144. floorMod underlies the periodic tables and must answer for
 * every float, so non-finite beats still pick a photo.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <variant>

#include "show/parts/beat_math.hpp"
#include "show/parts/scene_timeline.hpp"

namespace quill::show {
namespace {

constexpr float nan = std::numeric_limits<float>::quiet_NaN();
constexpr float inf = std::numeric_limits<float>::infinity();

TEST(SceneTimelineTest, FlickerPhotoChangesEveryQuarterBeat) {
  const struct {
    float beat;
    const char* photo;
  } cases[] = {{0.0f, "d.jpg"},  {0.25f, "b.jpg"}, {0.5f, "a.jpg"}, {0.75f, "c.jpg"}, {1.0f, "d.jpg"},
               {1.25f, "d.jpg"}, {1.5f, "b.jpg"},  {1.75f, "b.jpg"}, {2.0f, "d.jpg"}, {2.49f, "b.jpg"},
               {5.5f, "b.jpg"},  {6.99f, "c.jpg"}, {-0.25f, "b.jpg"}, {-2.0f, "d.jpg"}};
  for (const auto& c : cases) EXPECT_EQ(flickerPhoto(c.beat), c.photo) << c.beat;
}

// The photo runs a, b, c, d by beat mod 4 until 144, then stays a; the pair count is 7 when
// floor(beat / 2) is even and 9 when it is odd, so -1 gives 9.
TEST(SceneTimelineTest, SlidePhotoAndSectorCount) {
  const struct {
    float beat;
    const char* photo;
    int sectors;
  } cases[] = {{8.0f, "a.jpg", 7},    {9.0f, "b.jpg", 7},    {10.0f, "c.jpg", 9},  {11.0f, "d.jpg", 9},
               {12.0f, "a.jpg", 7},   {13.99f, "b.jpg", 7},  {14.0f, "c.jpg", 9},  {143.9f, "d.jpg", 9},
               {144.0f, "a.jpg", 7},  {145.0f, "a.jpg", 7},  {146.5f, "a.jpg", 9}, {159.99f, "a.jpg", 9},
               {-1.0f, "d.jpg", 9}};
  for (const auto& c : cases) {
    EXPECT_EQ(slidePhoto(c.beat), c.photo) << c.beat;
    EXPECT_EQ(slideSectorPairs(c.beat), c.sectors) << c.beat;
  }
}

TEST(SceneTimelineTest, SlideLayerRunsFromBeat8To160) {
  EXPECT_FALSE(slideVisible(7.99f));
  EXPECT_TRUE(slideVisible(8.0f));
  EXPECT_TRUE(slideVisible(159.99f));
  EXPECT_FALSE(slideVisible(160.0f));
  EXPECT_FALSE(slideVisible(nan));
}

// Strength steps through 1, then 0.9 from 8, 1.1 from 64, 1.4 from 92, 0.95 from 96, 1.25 from
// 128, 1 from 144 and 0 from 160; the envelope falls through each flash, 1 at 4.0, 0.5 at 4.5 and
// 0 at 5.0.
TEST(SceneTimelineTest, PulseTableAtItsBoundaries) {
  const struct {
    float beat;
    float strength;
    float envelope;
  } cases[] = {
      {0.0f, 1.0f, 1.0f},    {3.75f, 1.0f, 0.25f},  {4.0f, 1.0f, 1.0f},     {4.5f, 1.0f, 0.5f},
      {5.0f, 1.0f, 0.0f},    {5.5f, 1.0f, 0.0f},    {6.0f, 1.0f, 1.0f},     {7.5f, 1.0f, 0.5f},
      {8.0f, 0.9f, 1.0f},    {63.5f, 0.9f, 0.5f},   {64.0f, 1.1f, 1.0f},    {65.0f, 1.1f, 0.5f},
      {66.0f, 1.1f, 0.0f},   {67.5f, 1.1f, 0.0f},   {89.0f, 1.1f, 0.5f},    {92.0f, 1.4f, 1.0f},
      {95.5f, 1.4f, 0.5f},   {96.0f, 0.95f, 1.0f},  {127.75f, 0.95f, 0.25f}, {128.0f, 1.25f, 1.0f},
      {144.0f, 1.0f, 1.0f},  {152.0f, 1.0f, 0.5f},  {160.0f, 0.0f, 0.0f},   {1e9f, 0.0f, 0.0f},
      {-0.25f, 1.0f, 0.25f},
  };
  for (const auto& c : cases) {
    const Pulse p = beatPulse(c.beat);
    EXPECT_FLOAT_EQ(p.strength, c.strength) << c.beat;
    EXPECT_FLOAT_EQ(p.envelope, c.envelope) << c.beat;
  }
  EXPECT_EQ(beatPulse(92.0f).strength, 1.4f);  // the exact float constants
  EXPECT_EQ(beatPulse(8.0f).strength, 0.9f);
}

TEST(SceneTimelineTest, OverlayIsAFlashBelow144ThenADarkening) {
  const auto flash = std::get<FlashOverlay>(overlayAt(8.0f));
  EXPECT_FLOAT_EQ(flash.strength * flash.envelope * flash.envelope, 0.9f);
  const auto pulse = std::get<FlashOverlay>(overlayAt(143.99f));
  EXPECT_EQ(pulse.strength, 1.25f);

  const struct {
    float beat;
    float alpha;
  } dark[] = {{144.0f, 0.0f}, {152.0f, 1.0f - std::pow(0.5f, 2.5f)}, {160.0f, 1.0f}, {163.9f, 1.0f}};
  for (const auto& c : dark) EXPECT_FLOAT_EQ(std::get<DarkOverlay>(overlayAt(c.beat)).alpha, c.alpha) << c.beat;
  EXPECT_NEAR(std::get<DarkOverlay>(overlayAt(152.0f)).alpha, 0.823f, 0.001f);
}

TEST(SceneTimelineTest, IntegerStepsAreDefinedForEveryFloat) {
  const struct {
    float x;
    int m;
    int expected;
  } cases[] = {{5.9f, 4, 1},  {-0.25f, 8, 7}, {-8.0f, 8, 0}, {nan, 8, 0},         {inf, 4, 0},
               {-inf, 2, 0},  {1e30f, 8, 0},  {-1e30f, 4, 0}, {16777217.0f, 2, 0}, {3.0f, 0, 0}};
  // 5.9 floors to 5, so 1 mod 4; -0.25 floors to -1, so 7 mod 8; NaN, the infinities and a zero
  // modulus give 0.
  for (const auto& c : cases) EXPECT_EQ(floorMod(c.x, c.m), c.expected) << c.x << " mod " << c.m;
  // Tables built on it answer for any beat.
  for (float b : {nan, inf, -inf, 3e38f, -3e38f}) {
    EXPECT_FALSE(flickerPhoto(b).empty());
    EXPECT_FALSE(slidePhoto(b).empty());
    const int n = slideSectorPairs(b);
    EXPECT_TRUE(n == 7 || n == 9);
  }
}

}  // namespace
}  // namespace quill::show
