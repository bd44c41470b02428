#pragma once
// One table of the show's timeline for the tests of its pure decisions and of
// the frame action and composer that follow them.
#include <cmath>
#include <limits>
#include <vector>

#include "audio/timebase.hpp"
#include "show/timeline.hpp"

namespace quill::test {

// The steps a frame at a beat is made of, at the edges of every range.
struct StepsCase {
  float beat;
  std::vector<show::FrameStep> steps;
};

inline const std::vector<StepsCase>& stepsCases() {
  using enum show::FrameStep;
  static const std::vector<show::FrameStep> three{Scene, Colouring, Blur};
  static const std::vector<show::FrameStep> four{Scene, Colouring, AdditiveLayer, Blur};
  static const std::vector<show::FrameStep> six{Scene, Colouring, AdditiveLayer, Lcd, SecondAdditiveLayer, Blur};
  static const std::vector<StepsCase> cases = {
      {0.0f, three},   {15.99f, three}, {16.0f, four},   {63.99f, four},   {64.0f, three},
      {95.99f, three}, {96.0f, six},    {96.5f, six},    {97.2f, three},   {142.9f, six},
      {143.5f, three}, {144.0f, three}, {159.0f, three}, {163.99f, three},
  };
  return cases;
}

// Whether a frame at a music time is drawn, and whether it ends the show.
struct ClockCase {
  const char* what;
  float musicMs;
  bool drawn;
  bool quit;
};

inline const std::vector<ClockCase>& clockCases() {
  static const float end = 2000.0f + 68285.7109375f;
  static const std::vector<ClockCase> cases = {
      {"lead-in", 1999.0f, false, false},
      {"beat 0", 2000.0f, true, false},
      {"exactly the end: drawn, no quit yet", end, true, false},
      {"first later frame: drawn, then quit", std::nextafter(end, 1e9f), true, true},
      {"beat 159.5", audio::firstMusicMsOfBeat(159.5f), true, true},
      {"beat 160", audio::firstMusicMsOfBeat(160.0f), true, true},
      {"beat 164: past the drawable range, quit at once", audio::firstMusicMsOfBeat(164.0f), false, true},
      {"just below beat 164: drawn", std::nextafter(audio::firstMusicMsOfBeat(164.0f), 0.0f), true, true},
      {"far past the end", 1.0e7f, false, true},
      {"a clock that is not a number", std::numeric_limits<float>::quiet_NaN(), false, false},
  };
  return cases;
}

}  // namespace quill::test
