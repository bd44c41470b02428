/*
 * Reads the kaleidoscope's controls through a RotorSources pair of callbacks, so tests can replace
 * the recordings and integrators. expectSamples checks the length of each sampled list. The
 * integrator calls must keep this order because both rotspeed calls share one integrator's stored
 * state.
 */
#include "show/parts/rotor_controls.hpp"

#include "recordings/integrators.hpp"
#include "recordings/sampling.hpp"
#include "show/parts/samples.hpp"
#include "show/support.hpp"

namespace quill::show {

namespace {

std::vector<float> sampledExactly(const RotorSources& in, const TrackSelection& tracks, const std::string& failure) {
  const std::vector<int> controllers = tracks.controllerList();
  return expectSamples(in.sample(tracks.recording, controllers), controllers.size(), failure);
}

}  // namespace

const RotorSources& recordedRotorSources() {
  // Built once on first use and shared; readRotorControls uses it as its default argument.
  static const RotorSources sources{rec::sampleTracks, rec::integrateRate};
  return sources;
}

RotorControls readRotorControls(const RotorSources& in) {
  RotorControls k{};
  k.delta = sampledExactly(in, deltaTracks, "Pattern match failure in do expression at demo:701:4-10")[0];
  const auto alma = sampledExactly(in, almaTracks, "Pattern match failure in do expression at demo:703:4-19");
  const float r = alma[0], u = alma[1];
  // The second call continues from the time and value the first just stored.
  k.spin = in.integrate(names::rotspeed, r - 0.5f);
  // The rate is 0.05 above the one used for spin.
  k.wander = in.integrate(names::rotspeed, (r - 0.5f) + 0.05f);
  k.turn = in.integrate(names::innerrotspeed, u - 0.5f);
  return k;
}

}  // namespace quill::show
