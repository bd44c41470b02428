/*
 * Answers samples from per-track cursors in playbackCursorsVar: each call scans forward from the
 * cursor to the last event at or before the scene time and moves the cursor there, so steady
 * forward playback reads each event about once. Events before a cursor stay out of reach until
 * resetPlaybackCursors.
 */
#include "recordings/sampling.hpp"

#include "audio/binding.hpp"

namespace quill::rec {

std::pair<float, Track> valueAt(float s, Track track) {
  if (track.empty() || track.front().ev_time > s) return {0.0f, track};
  std::size_t i = 0;
  while (i + 1 < track.size() && !(track[i + 1].ev_time > s)) ++i;
  return {track[i].ev_value, track.subspan(i)};
}

Cell<RecordingMap>& playbackCursorsVar() {
  static Cell<RecordingMap> c{"playbackCursorsVar", recordings()};
  return c;
}

float sampleTrack(const std::string& name, int controller) {
  const float s = audio::sceneTimeMs();
  float answer = 0.0f;
  // One indivisible take-and-put; moving the map in and out copies nothing.
  playbackCursorsVar().modify([&](RecordingMap cursors) {
    auto rec = cursors.find(name);
    if (rec == cursors.end()) return cursors;
    auto cursor = rec->second.find(controller);
    if (cursor == rec->second.end()) return cursors;
    auto [value, rest] = valueAt(s, cursor->second);
    cursor->second = rest;
    answer = value;
    return cursors;
  });
  return answer;
}

std::vector<float> sampleTracks(const std::string& name, const std::vector<int>& controllers) {
  std::vector<float> values;
  values.reserve(controllers.size());
  for (int c : controllers) values.push_back(sampleTrack(name, c));
  return values;
}

void resetPlaybackCursors() { playbackCursorsVar().write(recordings()); }

}  // namespace quill::rec
