/*
 * Evaluates two wave shapes at a phase, and drives one from a recorded knob whose sampled value
 * sets the rate that integrateRate turns into phase.
 */
#include "recordings/waveform.hpp"

#include <cmath>

#include "recordings/integrators.hpp"
#include "recordings/sampling.hpp"

namespace quill::rec {

float waveform(WaveShape shape, double phase) {
  switch (shape) {
    case WaveShape::Sin:
      return static_cast<float>(0.5 * std::sin((phase * 2.0) * 3.141592653589793) + 0.5);
    case WaveShape::Saw:
      return static_cast<float>(1.0 - (phase - std::floor(phase)));
  }
  return 0.0f;
}

float trackOscillator(WaveShape shape, const std::string& recording, int controller) {
  const float x = sampleTrack(recording, controller);
  // x = 0 gives about 0.08 periods per second, 0.5 gives 1 and 1 gives about 12.2.
  const float rate = std::exp(5.0f * (x - 0.5f));
  return waveform(shape, integrateRate(recording, rate));
}

}  // namespace quill::rec
