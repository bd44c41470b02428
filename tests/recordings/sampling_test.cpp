// Track sampling: the pure walk, the forward-only cursors and the backwards
// rule, driven by a hand-set music clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "../common/clock_fixture.hpp"
#include "recordings/sampling.hpp"

namespace quill::rec {
namespace {

using test::SceneClockTest;

constexpr float level(int k) { return static_cast<float>(k) / 127.0f; }

const std::array<Ev, 3> kThree = {Ev{10.0f, 0.1f}, Ev{20.0f, 0.2f}, Ev{30.0f, 0.3f}};

TEST(ValueAt, AnswersTheLastEventAtOrBeforeTheTime) {
  struct Case {
    float s;
    float value;
    std::size_t restFrom;  // index of the rest's first event in kThree
  };
  const Case cases[] = {
      {-5.0f, 0.0f, 0}, {9.99f, 0.0f, 0}, {10.0f, 0.1f, 0}, {19.5f, 0.1f, 0},
      {20.0f, 0.2f, 1}, {25.0f, 0.2f, 1}, {30.0f, 0.3f, 2}, {1e9f, 0.3f, 2},
  };
  for (const Case& c : cases) {
    auto [value, rest] = valueAt(c.s, Track(kThree));
    EXPECT_EQ(value, c.value) << "s = " << c.s;
    EXPECT_EQ(rest.data(), kThree.data() + c.restFrom) << "s = " << c.s;
    EXPECT_EQ(rest.size(), kThree.size() - c.restFrom) << "s = " << c.s;
  }
}

TEST(ValueAt, EmptyTrackAndTailBeforeItsStart) {
  auto [v0, rest0] = valueAt(100.0f, Track{});
  EXPECT_EQ(v0, 0.0f);
  EXPECT_TRUE(rest0.empty());
  // A tail does not look back at the events before it.
  const Track tail = Track(kThree).subspan(2);
  auto [v1, rest1] = valueAt(25.0f, tail);
  EXPECT_EQ(v1, 0.0f);
  EXPECT_EQ(rest1.data(), tail.data());
}

using SampleTrack = SceneClockTest;

Track cursorOf(const std::string& name, int controller) {
  return playbackCursorsVar().read().at(name).at(controller);
}

TEST_F(SampleTrack, WalksForwardAndHoldsItsCursorWhenTimeGoesBack) {
  struct Step {
    float s;
    float value;
    float cursorAt;  // time of the cursor's first event afterwards
  };
  const Step steps[] = {
      {-2000.0f, 0.0f, 53.0f},     // the lead-in
      {50.0f, 0.0f, 53.0f},        // before the first event
      {53.0f, level(56), 53.0f},   // exactly on it
      {124.9f, level(56), 53.0f},  // between events
      {600.0f, level(58), 593.0f},
      {200.0f, 0.0f, 593.0f},      // back before the cursor: 0.0, cursor stays
      {566.0f, 0.0f, 593.0f},      // earlier events are not consulted again
      {593.0f, level(58), 593.0f}, // normal again from the cursor on
      {611.0f, level(60), 611.0f},
      {61955.0f, level(8), 61952.0f},
      {61961.0f, 0.0f, 61961.0f},  // the last value, 0, is held
      {90000.0f, 0.0f, 61961.0f},
  };
  for (const Step& st : steps) {
    atScene(st.s);
    EXPECT_EQ(sampleTrack("mu", 12), st.value) << "s = " << st.s;
    EXPECT_EQ(cursorOf("mu", 12).front().ev_time, st.cursorAt) << "s = " << st.s;
  }
}

TEST_F(SampleTrack, HoldsANonZeroLastValue) {
  const Track beta19 = recordings().at("beta").at(19);
  atScene(beta19.back().ev_time + 5000.0f);
  EXPECT_EQ(sampleTrack("beta", 19), beta19.back().ev_value);
  EXPECT_NE(beta19.back().ev_value, 0.0f);
}

TEST_F(SampleTrack, UnknownNamesAndControllersGiveZeroAndChangeNothing) {
  atScene(30000.0f);
  const RecordingMap before = playbackCursorsVar().read();
  for (auto [name, controller] : {std::pair<const char*, int>{"nope", 12},
                                  {"", 21},
                                  {"mu1", 22},  // compiled in, but not in the map
                                  {"alma", 8},
                                  {"delta", -1}}) {
    EXPECT_EQ(sampleTrack(name, controller), 0.0f) << name << " " << controller;
  }
  const RecordingMap after = playbackCursorsVar().read();
  ASSERT_EQ(after.size(), before.size());
  for (const auto& [name, controllers] : before) {
    ASSERT_EQ(after.count(name), 1u) << name;
    for (const auto& [c, track] : controllers) {
      EXPECT_EQ(after.at(name).at(c).data(), track.data()) << name << " " << c;
    }
  }
  EXPECT_EQ(after.at("alma").size(), 2u);
}

TEST_F(SampleTrack, MovesOnlyTheSampledTrack) {
  atScene(30000.0f);
  sampleTrack("mu", 12);
  EXPECT_GT(cursorOf("mu", 12).front().ev_time, 29000.0f);
  EXPECT_EQ(cursorOf("mu", 13).size(), recordings().at("mu").at(13).size());
  EXPECT_EQ(cursorOf("chi", 12).size(), recordings().at("chi").at(12).size());
}

// A run through the whole show at a steady frame rate answers exactly what a
// direct search of each full track answers.
TEST_F(SampleTrack, ForwardRunMatchesDirectLookup) {
  for (float s = -2000.0f; s < 69000.0f; s += 16.6f) {
    atScene(s);
    for (const auto& [name, controllers] : recordings()) {
      for (const auto& [c, track] : controllers) {
        auto after = std::upper_bound(track.begin(), track.end(), s,
                                      [](float t, const Ev& e) { return t < e.ev_time; });
        const float expected = after == track.begin() ? 0.0f : (after - 1)->ev_value;
        ASSERT_EQ(sampleTrack(name, c), expected) << name << " " << c << " at " << s;
      }
    }
  }
}

using SampleTracks = SceneClockTest;

TEST_F(SampleTracks, OneValuePerControllerInListOrder) {
  atScene(40000.0f);
  const float c19 = valueAt(40000.0f, recordings().at("beta").at(19)).first;
  const float c8 = valueAt(40000.0f, recordings().at("beta").at(8)).first;
  ASSERT_NE(c19, c8);
  EXPECT_EQ(sampleTracks("beta", {19, 8}), (std::vector<float>{c19, c8}));
  EXPECT_EQ(sampleTracks("beta", {8, 99, 19}), (std::vector<float>{c8, 0.0f, c19}));
  EXPECT_EQ(sampleTracks("mu1", {22}), (std::vector<float>{0.0f}));
  EXPECT_TRUE(sampleTracks("beta", {}).empty());
}

TEST_F(SampleTracks, ResetPutsEveryCursorBackAtTheStart) {
  atScene(60000.0f);
  sampleTracks("chi", {12, 13});
  resetPlaybackCursors();
  atScene(1900.0f);
  EXPECT_EQ(cursorOf("chi", 13).size(), recordings().at("chi").at(13).size());
  EXPECT_EQ(sampleTrack("chi", 13), recordings().at("chi").at(13).front().ev_value);
}

}  // namespace
}  // namespace quill::rec
