#pragma once
// Putting back what the show's frames change of the state start-up leaves,
// for tools that draw many beats in one process.
namespace quill::show {

// Playback from the start of the show: recording cursors (which only move
// forward), rate integrals and parameter playback.
void restartPlayback();

// restartPlayback, the render textures' filters (the lcd pass leaves its
// source nearest) and the GL state a display callback starts from: a frame
// drawn next is the first frame of a fresh process at the clock's position.
void restoreStartupState();

}  // namespace quill::show
