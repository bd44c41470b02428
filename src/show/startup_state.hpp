#pragma once
// Putting back what the show's frames change of the state start-up leaves,
// for tools that draw many beats in one process.
namespace quill::audio {
class FakeAudio;
}

namespace quill::show {

// Playback from the start of the show: recording cursors (which only move
// forward), rate integrals and parameter playback.
void restartPlayback();

// restartPlayback, the render textures' filters (the lcd pass leaves its
// source nearest) and the GL state a display callback starts from: a frame
// drawn next is the first frame of a fresh process at the clock's position.
void restoreStartupState();

// The state the played show has when it reaches `beat`, wherever frame times
// do not decide it, with the clock held at `beat`: start-up's state, then the
// frame of the last lcd beat before `beat` drawn, so the render textures keep
// the filters that frame leaves, and the playback restarted again, so the rate
// integrators start fresh.
void restoreStateAtBeat(float beat, audio::FakeAudio& clock);

}  // namespace quill::show
