#pragma once
// The show's music, synthesised: 44100 Hz stereo, 140 beats per minute, a
// quiet pad for the 2000 ms lead-in, then a kick on every beat from 2000 ms
// on, a bass line, hats, an arpeggio and a chord change every 16 beats.
#include <cstdint>
#include <vector>

namespace quill::audio::music {

inline constexpr int kRate = 44100;
inline constexpr int kBeatFrames = 18900;    // 60 / 140 s
inline constexpr int kLeadInFrames = 88200;  // beat 0 at 2000 ms
inline constexpr int kShowMusicFrames = 80 * kRate;

// Interleaved stereo, `frames` frames long; the same on every run.
std::vector<std::int16_t> synthesiseShowMusic(int frames);

}  // namespace quill::audio::music
