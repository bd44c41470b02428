#pragma once
// Command-line values of the tools beside the show.
#include <optional>

#include "audio/fake_audio.hpp"

namespace quill::show {

// A number filling the whole text, finite and within +-1e6 (a beat, a level).
std::optional<float> numberArgument(const char* text);

// Holds the fake backend's music clock at musicMsAtBeat(beat) and returns
// that time.
float holdMusicAtBeat(audio::FakeAudio& clock, float beat);

}  // namespace quill::show
