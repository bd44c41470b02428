#pragma once
// The playback devices ALSA lists, in the order the layer numbers them:
// "default" first when it opens, the other playback devices, "null" last.
#include <string>
#include <vector>

namespace quill::audio {

struct OutputDevice {
  std::string alsaName;
  std::string description;
};

inline constexpr const char* kNullDeviceName = "null";

// Keeps ALSA's own diagnostics off standard error (and everything else).
void silenceAlsaDiagnostics();
std::vector<OutputDevice> listOutputDevices();

}  // namespace quill::audio
