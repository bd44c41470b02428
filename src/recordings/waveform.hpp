#pragma once
// Periodic signals of a phase counted in periods (1.0 = one period).
#include <string>

namespace quill::rec {

enum class WaveShape { Sin, Saw };

// Sin: 0.5 * sin(2 pi p) + 0.5, in [0, 1]. Saw: 1 - (p - floor p), in (0, 1].
float waveform(WaveShape shape, double phase);

// A wave whose speed follows a recorded knob: rate exp(5 * (x - 0.5))
// periods per second, integrated under the recording's name (two oscillators
// on one recording share that integrator).
float trackOscillator(WaveShape shape, const std::string& recording, int controller);

}  // namespace quill::rec
