// The compiled-in recordings: shape, bounds and fixed rows of every track,
// and a pinned checksum so that a change of the generated data is noticed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "recordings/compiled.hpp"
#include "recordings/recordings_map.hpp"

namespace quill::rec {
namespace {

// A time in whole milliseconds and the level k whose stored value is the float nearest to k / 127.
struct Row {
  int time;
  int k;
};

// One track's expectations. head and tail are checked against the first and last rows, and an
// empty list checks nothing.
struct Expected {
  std::string recording;
  int controller;
  std::size_t count;
  int firstTime;
  int lastTime;
  int kMin;
  int kMax;
  std::vector<Row> head;
  std::vector<Row> tail;
};

// The counts add up to the 30573 events checked in EveryListedTrackMatchesItsRow.
const std::vector<Expected> kListed = {
    {"alma", 21, 2126, 928, 66940, 5, 122, {}, {}},
    {"alma", 22, 2428, 982, 67129, 0, 116, {}, {}},
    {"beta", 8, 4253, 327, 62532, 0, 127, {}, {}},
    {"beta", 19, 2439, 2001, 67004, 0, 127, {}, {}},
    {"gamma", 9, 2578, 1857, 66879, 0, 127, {{1857, 8}, {1866, 16}, {1875, 24}, {1884, 31}}, {}},
    {"gamma", 19, 4, 34472, 44443, 3, 5, {}, {}},
    {"gamma", 20, 2373, 579, 67662, 0, 127, {}, {}},
    {"delta", 13, 4263, 88, 66469, 0, 127, {}, {}},
    {"delta", 18, 1, 24981, 24981, 79, 79, {{24981, 79}}, {}},
    {"delta", 22, 62, 30894, 48506, 63, 127, {}, {}},
    {"mu", 12, 2460, 53, 61961, 0, 127,
     {{53, 56}, {125, 55}, {566, 56}, {584, 57}, {593, 58}, {611, 60}},
     {{61952, 8}, {61961, 0}}},
    {"mu", 13, 3676, 359, 61898, 0, 127, {}, {}},
    {"mu", 22, 10, 15253, 61826, 65, 70, {}, {}},
    {"mu", 30, 2, 54031, 54074, 0, 127, {{54031, 127}, {54074, 0}}, {}},
    {"chi", 12, 835, 1846, 62323, 1, 127, {}, {}},
    {"chi", 13, 1423, 1900, 62206, 0, 127, {}, {}},
    {"chi1", 22, 1640, 1762, 62202, 18, 127, {}, {}},
};

// Compiled in beside the others but not entered in the map.
const std::vector<Expected> kUnlisted = {
    {"mu1", 19, 9, 40411, 57051, 5, 12, {}, {}},
    {"mu1", 21, 3, 52011, 56898, 80, 81, {}, {}},
    {"mu1", 22, 3199, 1695, 62073, 0, 127, {}, {}},
};

// The float nearest to k / 127, found by comparing neighbours in long double
// rather than by the float division the data uses.
float nearestToLevel(int k) {
  const long double exact = static_cast<long double>(k) / 127.0L;
  // The float quotient can be off by one step, so both float neighbours are measured against the
  // long double value and the closer one is kept. A tie keeps the first guess, because the
  // comparison is strict.
  float best = static_cast<float>(static_cast<double>(k) / 127.0);
  for (float c : {std::nextafter(best, -1.0f), std::nextafter(best, 2.0f)}) {
    if (std::fabs(static_cast<long double>(c) - exact) < std::fabs(static_cast<long double>(best) - exact)) {
      best = c;
    }
  }
  return best;
}

// The level k of a stored value, or -1 when it is not the float nearest to
// any k / 127.
int levelOf(float v) {
  // lround gives the candidate k, and only a value that is exactly the nearest float for that k
  // passes. For example, 0.5f times 127 is 63.5, which rounds to 64, and nearestToLevel(64) is not
  // 0.5f, so the result is -1.
  const long k = std::lround(static_cast<double>(v) * 127.0);
  if (k < 0 || k > 127 || nearestToLevel(static_cast<int>(k)) != v) return -1;
  return static_cast<int>(k);
}

// A linear search through every compiled recording. *listed is written only when a match is found,
// so callers preset it to the opposite of what they expect.
const ControllerTrack* findCompiled(const std::string& name, int controller, bool* listed) {
  for (const CompiledRecording& rec : compiledRecordings()) {
    if (rec.name != name) continue;
    for (const ControllerTrack& t : rec.tracks) {
      if (t.controller == controller) {
        *listed = rec.listed;
        return &t;
      }
    }
  }
  return nullptr;
}

// The ASSERTs here only end checkTrack, so the calling test goes on with its next track. Times
// must be whole milliseconds and strictly increasing, and every value must be a level.
void checkTrack(const Expected& e, Track track) {
  SCOPED_TRACE(e.recording + " controller " + std::to_string(e.controller));
  ASSERT_EQ(track.size(), e.count);
  EXPECT_EQ(track.front().ev_time, static_cast<float>(e.firstTime));
  EXPECT_EQ(track.back().ev_time, static_cast<float>(e.lastTime));
  // The bounds start outside 0..127, so the first event sets both.
  int lo = 128;
  int hi = -1;
  for (std::size_t i = 0; i < track.size(); ++i) {
    const Ev& ev = track[i];
    ASSERT_EQ(ev.ev_time, std::floor(ev.ev_time)) << "event " << i << " at a fraction of a ms";
    if (i > 0) {
      ASSERT_GT(ev.ev_time, track[i - 1].ev_time) << "event " << i;
    }
    const int k = levelOf(ev.ev_value);
    ASSERT_GE(k, 0) << "event " << i << " value " << ev.ev_value << " is no k/127";
    lo = std::min(lo, k);
    hi = std::max(hi, k);
  }
  EXPECT_EQ(lo, e.kMin);
  EXPECT_EQ(hi, e.kMax);
  for (std::size_t i = 0; i < e.head.size(); ++i) {
    EXPECT_EQ(track[i].ev_time, static_cast<float>(e.head[i].time)) << "head row " << i;
    EXPECT_EQ(levelOf(track[i].ev_value), e.head[i].k) << "head row " << i;
  }
  // The tail rows are compared with the last e.tail.size() events of the track.
  const std::size_t off = track.size() - e.tail.size();
  for (std::size_t i = 0; i < e.tail.size(); ++i) {
    EXPECT_EQ(track[off + i].ev_time, static_cast<float>(e.tail[i].time)) << "tail row " << i;
    EXPECT_EQ(levelOf(track[off + i].ev_value), e.tail[i].k) << "tail row " << i;
  }
}

TEST(RecordingsData, LevelsAreTheNearestFloats) {
  EXPECT_EQ(nearestToLevel(0), 0.0f);
  EXPECT_EQ(nearestToLevel(127), 1.0f);
  EXPECT_EQ(levelOf(56.0f / 127.0f), 56);
  EXPECT_EQ(levelOf(std::nextafter(56.0f / 127.0f, 1.0f)), -1);
  // 0.5 lies between two levels, 63.5 / 127, so it is not a level.
  EXPECT_EQ(levelOf(0.5f), -1);
}

TEST(RecordingsData, EveryListedTrackMatchesItsRow) {
  std::size_t events = 0;
  for (const Expected& e : kListed) {
    const auto rec = recordings().find(e.recording);
    ASSERT_NE(rec, recordings().end()) << e.recording;
    const auto track = rec->second.find(e.controller);
    ASSERT_NE(track, rec->second.end()) << e.recording << " " << e.controller;
    checkTrack(e, track->second);
    events += track->second.size();
  }
  EXPECT_EQ(events, 30573u);
}

TEST(RecordingsData, UnlistedRecordingIsCompiledInButNotMapped) {
  for (const Expected& e : kUnlisted) {
    bool listed = true;
    const ControllerTrack* t = findCompiled(e.recording, e.controller, &listed);
    ASSERT_NE(t, nullptr) << e.recording << " " << e.controller;
    EXPECT_FALSE(listed);
    checkTrack(e, t->events);
  }
  EXPECT_EQ(recordings().count("mu1"), 0u);
}

TEST(RecordingsData, MapHoldsExactlyTheListedRecordingsAndControllers) {
  std::set<std::string> names;
  std::set<std::pair<std::string, int>> keys;
  for (const auto& [name, controllers] : recordings()) {
    names.insert(name);
    for (const auto& [c, track] : controllers) keys.insert({name, c});
  }
  std::set<std::pair<std::string, int>> expected;
  for (const Expected& e : kListed) expected.insert({e.recording, e.controller});
  EXPECT_EQ(names, (std::set<std::string>{"alma", "beta", "gamma", "delta", "mu", "chi", "chi1"}));
  EXPECT_EQ(keys, expected);
  // An empty name and a name with a different case are both absent, so the lookup matches the
  // exact string.
  EXPECT_EQ(recordings().find(""), recordings().end());
  EXPECT_EQ(recordings().find("Alma"), recordings().end());
}

TEST(RecordingsData, MapSharesTheCompiledEvents) {
  bool listed = false;
  const ControllerTrack* t = findCompiled("beta", 8, &listed);
  ASSERT_NE(t, nullptr);
  // The map's track points at the same memory as the compiled events, and recordings() returns the
  // same object on every call.
  EXPECT_EQ(recordings().at("beta").at(8).data(), t->events.data());
  EXPECT_EQ(&recordings(), &recordings());
}

// Tracks are a knob turned by hand: mostly small steps, not jumps all over
// the range.
TEST(RecordingsData, LongTracksMoveInSmallSteps) {
  for (const auto& [name, controllers] : recordings()) {
    for (const auto& [c, track] : controllers) {
      // Tracks with fewer than 100 events are skipped.
      if (track.size() < 100) continue;
      double stepSum = 0;
      for (std::size_t i = 1; i < track.size(); ++i) {
        stepSum += std::fabs(track[i].ev_value - track[i - 1].ev_value);
      }
      // The mean absolute step between neighbouring events must stay below 8 levels.
      EXPECT_LT(stepSum / static_cast<double>(track.size() - 1), 8.0 / 127.0) << name << " " << c;
    }
  }
}

TEST(RecordingsData, EventsCompareByTimeOnly) {
  const Ev a{53.0f, 56.0f / 127.0f};
  const Ev b{53.0f, 0.0f};
  const Ev later{54.0f, 0.0f};
  // The values differ, yet the events compare equal, because only ev_time takes part in the
  // comparison.
  EXPECT_EQ(a, b);
  EXPECT_LT(a, later);
  EXPECT_GT(later, b);
  EXPECT_FALSE(a < b || b < a);
}

// One FNV-1a pass over n bytes: xor with each byte, then multiply by the 64-bit FNV prime,
// wrapping modulo 2^64.
std::uint64_t fnv(std::uint64_t h, const void* data, std::size_t n) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 0x100000001B3ull;
  return h;
}

// The hash runs in compiled order over each recording's name, each controller as 32 bits, and the
// raw bits of every event's time and value. Any change of order, value or float bit pattern
// changes the result. The bytes are hashed in native byte order.
std::uint64_t checksumOfAllEvents() {
  std::uint64_t h = 0xCBF29CE484222325ull;
  for (const CompiledRecording& rec : compiledRecordings()) {
    h = fnv(h, rec.name.data(), rec.name.size());
    for (const ControllerTrack& t : rec.tracks) {
      const std::int32_t c = t.controller;
      h = fnv(h, &c, sizeof c);
      for (const Ev& ev : t.events) {
        std::uint32_t bits[2];
        std::memcpy(&bits[0], &ev.ev_time, 4);
        std::memcpy(&bits[1], &ev.ev_value, 4);
        h = fnv(h, bits, sizeof bits);
      }
    }
  }
  return h;
}

TEST(RecordingsData, GeneratedEventsArePinned) {
  // On failure, the actual checksum is printed in hex.
  EXPECT_EQ(checksumOfAllEvents(), 0xa9488f8df4e46015ull) << std::hex << checksumOfAllEvents();
}

}  // namespace
}  // namespace quill::rec
