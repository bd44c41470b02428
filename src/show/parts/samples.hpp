#pragma once
// Recording samples taken as a fixed number of values: the parts match the
// list against a pattern of n names, and another length is a user error.
#include <cstddef>
#include <string>
#include <vector>

#include "show/support.hpp"

namespace quill::show {

// The samples when there are exactly n of them; otherwise IoError(failure).
std::vector<float> expectSamples(std::vector<float> samples, std::size_t n, const std::string& failure);

// sampleTracks(recording, controllers), then expectSamples with the
// controller count; `failure` is the text of the user error for another count.
std::vector<float> sampleExactly(const std::string& recording, const std::vector<int>& controllers,
                                 const std::string& failure);
// The same for a shared selection.
std::vector<float> sampleExactly(const TrackSelection& tracks, const std::string& failure);

}  // namespace quill::show
