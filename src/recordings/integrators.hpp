#pragma once
// Named rate integrators: a rate sampled once per call, accumulated over
// scene time into an angle or a phase.
#include <map>
#include <string>

#include "util/cell.hpp"

namespace quill::rec {

struct RateIntegral {
  float lastTime;  // scene time (ms) of the latest call for the name
  double value;    // accumulated value after that call
};

using RateIntegralMap = std::map<std::string, RateIntegral, std::less<>>;

// Created empty on first use; an entry per name, made by its first call.
Cell<RateIntegralMap>& rateIntegralsVar();

// Advances the integrator `name` to the current scene time s: the first call
// gives -0.001 * rate * s (the integral from scene time 0); later calls give
// previous - 0.001 * rate * (s - previous s). A positive rate makes the value
// fall as time advances; time going back runs the integral backwards.
double integrateRate(const std::string& name, float rate);

// integrateRate rounded to a 32-bit float.
float integrateRateF(const std::string& name, float rate);

// Integrates a knob of `recording`/`controller` whose centre (0.5) is rest:
// integrateRate(integrator, sample - 0.5), rounded to a 32-bit float.
float integrateTrack(const std::string& recording, const std::string& integrator, int controller);

// Forgets every integrator. The show never does; tests use it.
void resetRateIntegrals();

}  // namespace quill::rec
