#pragma once
// The scene layer's beat tables, as pure functions of the beat: which photo
// the intro flickers, which photo and sector count the kaleidoscope shows, and
// the strength and envelope of the beat pulse that drives the overlays.
#include <string>
#include <variant>

#include "show/timeline.hpp"

namespace quill::show {

// Strength scales the flash; the envelope is a sawtooth that is 1 on the beat.
struct Pulse {
  float strength;
  float envelope;
  bool operator==(const Pulse&) const = default;
};

// Beats at which the scene layer changes (and fadeStartBeat of the timeline).
inline constexpr float flickerEndBeat = 7.0f;
inline constexpr float slideStartBeat = 8.0f;
inline constexpr float slideEndBeat = 160.0f;

Pulse beatPulse(float b);
// Photo of the intro flicker: changes every quarter beat, repeats every two.
std::string flickerPhoto(float b);
// Photo of the kaleidoscope: a new one every beat until beat 144, then "a.jpg".
std::string slidePhoto(float b);
// 7 for b in [4k, 4k + 2), 9 for b in [4k + 2, 4k + 4).
int slideSectorPairs(float b);
// Whether the kaleidoscope is drawn: 8 <= b < 160.
bool slideVisible(float b);

// The overlay the scene ends with.
struct FlashOverlay {  // white, alpha strength * envelope^2
  float strength;
  float envelope;
};
struct DarkOverlay {  // black, alpha given
  float alpha;
};
using OverlayChoice = std::variant<FlashOverlay, DarkOverlay>;
// The flash below beat 144, the darkening 1 - envelope^2.5 from there on.
OverlayChoice overlayAt(float b);

}  // namespace quill::show
