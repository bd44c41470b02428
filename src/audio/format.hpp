#pragma once
// The one sound format the show plays and counts in: 16-bit stereo at
// 44100 Hz. Byte positions and lengths of the stream are in this format.
#include <cstdint>

namespace quill::audio {

inline constexpr int kSampleRate = 44100;  // frames per second
inline constexpr int kBytesPerFrame = 4;   // two 16-bit channels
inline constexpr std::int64_t kBytesPerSecond = std::int64_t{kSampleRate} * kBytesPerFrame;

// 176.4, the double a seek multiplies by: 176400 / 1000 rounds to the same
// double as the literal.
inline constexpr double kBytesPerMs = static_cast<double>(kBytesPerSecond) / 1000.0;
static_assert(kBytesPerMs == 176.4);

}  // namespace quill::audio
