#include "show/parts/rotor_controls.hpp"

#include "recordings/integrators.hpp"
#include "recordings/sampling.hpp"
#include "show/parts/samples.hpp"

namespace quill::show {

const RotorSources& recordedRotorSources() {
  static const RotorSources sources{rec::sampleTracks, rec::integrateRate};
  return sources;
}

RotorControls readRotorControls(const RotorSources& in) {
  RotorControls k{};
  k.delta = expectSamples(in.sample("delta", {13}), 1, "Pattern match failure in do expression at demo:701:4-10")[0];
  const auto alma = expectSamples(in.sample("alma", {22, 21}), 2, "Pattern match failure in do expression at demo:703:4-19");
  const float r = alma[0], u = alma[1];
  // The second call continues from the time and value the first just stored.
  k.spin = in.integrate("rotspeed", r - 0.5f);
  k.wander = in.integrate("rotspeed", (r - 0.5f) + 0.05f);
  k.turn = in.integrate("innerrotspeed", u - 0.5f);
  return k;
}

}  // namespace quill::show
