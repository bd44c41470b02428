#pragma once
// How the music is laid out in time, which the whole show counts by: scene
// time starts after the lead-in, and beats follow at a fixed tempo.
namespace quill::audio {

inline constexpr float leadInMs = 2000.0f;
inline constexpr float beatsPerMinute = 140.0f;
inline constexpr float msPerMinute = 60000.0f;

}  // namespace quill::audio
