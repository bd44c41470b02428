#pragma once
// The show's music, synthesised: 44100 Hz stereo, 140 beats per minute, a
// quiet pad for the 2000 ms lead-in, then a kick on every beat from 2000 ms
// on, a bass line, hats, an arpeggio and a chord change every 16 beats.
#include <cstdint>
#include <vector>

#include "audio/format.hpp"
#include "audio/timebase.hpp"

namespace quill::audio::music {

// Whole frames in integer arithmetic: 18900 and 88200.
inline constexpr int kBeatFrames = kSampleRate * 60 / static_cast<int>(beatsPerMinute);
inline constexpr int kLeadInFrames = kSampleRate * static_cast<int>(leadInMs) / 1000;  // beat 0
static_assert(kBeatFrames * static_cast<int>(beatsPerMinute) == kSampleRate * 60,
              "a beat is a whole number of frames");
inline constexpr int kShowMusicFrames = 80 * kSampleRate;

// Interleaved stereo, `frames` frames long; the same on every run.
std::vector<std::int16_t> synthesiseShowMusic(int frames);

}  // namespace quill::audio::music
