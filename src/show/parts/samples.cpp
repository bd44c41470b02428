/*
 * Samples recordings at a fixed length. sampleExactly asks rec::sampleTracks for the controllers,
 * and expectSamples throws IoError with the given text unless exactly one value per controller
 * comes back.
 */
#include "show/parts/samples.hpp"

#include <utility>

#include "recordings/sampling.hpp"
#include "util/errors.hpp"

namespace quill::show {

std::vector<float> expectSamples(std::vector<float> samples, std::size_t n, const std::string& failure) {
  if (samples.size() != n) throw IoError(failure);
  return samples;
}

std::vector<float> sampleExactly(const std::string& recording, const std::vector<int>& controllers,
                                 const std::string& failure) {
  return expectSamples(rec::sampleTracks(recording, controllers), controllers.size(), failure);
}

std::vector<float> sampleExactly(const TrackSelection& tracks, const std::string& failure) {
  return sampleExactly(tracks.recording, tracks.controllerList(), failure);
}

}  // namespace quill::show
