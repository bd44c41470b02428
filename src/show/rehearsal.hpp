#pragma once
// Rehearsal: one step of a loop that plays a range of beats over and over.
// The show itself never calls it.
namespace quill::show {

// Whether a step at this scene time jumps back: once it reaches the scene
// time of beat `to` (the lead-in is not added, so each pass replays the
// 2000 ms before the range start).
bool loopEndReached(float sceneMs, float toBeat);

// One step: ends the program (status 0) when the quit flag is set; otherwise,
// once the music passes the end of the play range, pauses it, dumps the
// recorder when the loop flag is set, clears the flag, restarts parameter
// playback at the range start and seeks the music there.
void controlLoop();

}  // namespace quill::show
