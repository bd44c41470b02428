#pragma once
// How the music is laid out in time, which the whole show counts by: scene
// time starts after the lead-in, and beats follow at a fixed tempo. Every
// conversion between music time, scene time and beats is here, in 32-bit
// float with the operations in the order written (the order changes the last
// bit, and the show's thresholds are compared with these exact values).
namespace quill::audio {

inline constexpr float leadInMs = 2000.0f;
inline constexpr float beatsPerMinute = 140.0f;
inline constexpr float msPerMinute = 60000.0f;

constexpr float sceneMsOfMusicMs(float musicMs) { return musicMs - leadInMs; }
constexpr float musicMsOfSceneMs(float sceneMs) { return sceneMs + leadInMs; }

// s * 140 / 60000, the multiplication first: 3 ms is the float 0.007, where
// s * (140 / 60000) would give the float below it.
constexpr float beatOfSceneMs(float sceneMs) { return sceneMs * beatsPerMinute / msPerMinute; }
constexpr float beatOfMusicMs(float musicMs) { return beatOfSceneMs(sceneMsOfMusicMs(musicMs)); }

// b * 60 / 140 * 1000, the order the seek and the loop's end use. It is not
// the float inverse of beatOfSceneMs: its beat can come out a step short.
constexpr float sceneMsOfBeat(float beat) { return beat * 60.0f / beatsPerMinute * 1000.0f; }

// The smallest music time whose beatOfMusicMs is at least `beat`, so that a
// clock held there reads that beat and not the float below it. NaN for NaN.
float firstMusicMsOfBeat(float beat);

}  // namespace quill::audio
