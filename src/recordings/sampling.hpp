#pragma once
// Sampling recorded controllers at the current scene time through cursors
// that only move forward.
#include <string>
#include <utility>
#include <vector>

#include "recordings/ev.hpp"
#include "recordings/recordings_map.hpp"
#include "util/cell.hpp"

namespace quill::rec {

// The value of the last event at or before scene time s (an event exactly at
// s counts), and the track from that event on. Before the first event, or on
// an empty track: 0.0 and the track unchanged. Pure.
std::pair<float, Track> valueAt(float s, Track track);

// The cursor of every track: the same shape as recordings(), each track
// replaced by the tail that starts at the event of its latest answer.
// Created on first use holding recordings().
Cell<RecordingMap>& playbackCursorsVar();

// The value of one controller of one recording at the current scene time
// (music clock minus 2000 ms). Unknown names and controllers give 0.0 and
// change nothing. A scene time before the cursor gives 0.0 and leaves it.
float sampleTrack(const std::string& name, int controller);

// sampleTrack for each controller in turn; one value per controller.
std::vector<float> sampleTracks(const std::string& name, const std::vector<int>& controllers);

// Puts every cursor back at the start of its track. The show never does;
// tests use it to start from a known state.
void resetPlaybackCursors();

}  // namespace quill::rec
