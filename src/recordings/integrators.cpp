/*
 * Keeps one running integral per name in rateIntegralsVar and advances it on each call by the
 * current rate times the scene time since that name's last call. The rate therefore counts as
 * constant over each gap, and the result depends on how often callers sample.
 */
#include "recordings/integrators.hpp"

#include "audio/binding.hpp"
#include "recordings/sampling.hpp"

namespace quill::rec {

Cell<RateIntegralMap>& rateIntegralsVar() {
  static Cell<RateIntegralMap> c{"rateIntegralsVar", RateIntegralMap{}};
  return c;
}

double integrateRate(const std::string& name, float rate) {
  const float s = audio::sceneTimeMs();
  const double perMs = static_cast<double>(rate) * 0.001;
  double value = 0.0;
  rateIntegralsVar().modify([&](RateIntegralMap integrals) {
    auto it = integrals.find(name);
    if (it == integrals.end()) {
      value = (0.0 - static_cast<double>(s)) * perMs;
      integrals.emplace(name, RateIntegral{s, value});
    } else {
      // Example, rate 2: a first call at s = 1000 gives -2, and a next call at s = 1500 gives -2 +
      // 0.002 * (1000 - 1500) = -3.
      value = it->second.value + perMs * (static_cast<double>(it->second.lastTime) - static_cast<double>(s));
      it->second = RateIntegral{s, value};
    }
    return integrals;
  });
  return value;
}

float integrateRateF(const std::string& name, float rate) {
  return static_cast<float>(integrateRate(name, rate));
}

float integrateTrack(const std::string& recording, const std::string& integrator, int controller) {
  const float x = sampleTrack(recording, controller);
  return static_cast<float>(integrateRate(integrator, x - 0.5f));
}

void resetRateIntegrals() { rateIntegralsVar().write(RateIntegralMap{}); }

}  // namespace quill::rec
