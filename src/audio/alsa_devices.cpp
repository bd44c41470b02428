/*
 * Lists ALSA playback devices for the output menu and keeps ALSA's error printing quiet.
 * listOutputDevices walks the PCM name hints and keeps the entries that can play. It pulls out
 * "default" and "null" so that they come first and last with their own descriptions, and it
 * includes "default" only after a trial open succeeds. The helpers read hint fields and flatten
 * them to one line.
 */
#include "audio/alsa_devices.hpp"

#include <alsa/asoundlib.h>

#include <cstdlib>
#include <mutex>

namespace quill::audio {
namespace {

// Matches ALSA's error handler signature and discards every message.
void ignoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

std::string hintField(const void* hint, const char* field) {
  // ALSA returns a heap copy, or nullptr when the hint lacks the field; the copy is freed once the
  // std::string holds it.
  char* raw = snd_device_name_get_hint(hint, field);
  if (raw == nullptr) return {};
  std::string s(raw);
  std::free(raw);
  return s;
}

// Multi-line descriptions ("card\nuse") become one line.
std::string oneLine(std::string s) {
  std::string out;
  for (char c : s) {
    if (c == '\n') {
      out += ", ";
    } else {
      out += c;
    }
  }
  return out;
}

bool opensForPlayback(const std::string& name) {
  snd_pcm_t* pcm = nullptr;
  // Non-blocking, so a device that another program holds fails at once instead of waiting.
  if (snd_pcm_open(&pcm, name.c_str(), SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0) return false;
  snd_pcm_close(pcm);
  return true;
}

}  // namespace

void silenceAlsaDiagnostics() {
  static std::once_flag once;
  std::call_once(once, [] { snd_lib_error_set_handler(&ignoreAlsaMessage); });
}

std::vector<OutputDevice> listOutputDevices() {
  silenceAlsaDiagnostics();
  std::vector<OutputDevice> listed;
  std::string defaultDescription = "Default ALSA output";
  std::string nullDescription = "Discard all samples";
  void** hints = nullptr;
  if (snd_device_name_hint(-1, "pcm", &hints) >= 0 && hints != nullptr) {
    for (void** h = hints; *h != nullptr; ++h) {
      std::string name = hintField(*h, "NAME");
      std::string ioid = hintField(*h, "IOID");
      // A hint without IOID serves both directions and is kept; only an explicit non-output value
      // is skipped.
      if (name.empty() || (!ioid.empty() && ioid != "Output")) continue;
      std::string desc = oneLine(hintField(*h, "DESC"));
      if (name == "default") {
        if (!desc.empty()) defaultDescription = desc;
      } else if (name == kNullDeviceName) {
        if (!desc.empty()) nullDescription = desc;
      } else {
        listed.push_back({name, desc.empty() ? name : desc});
      }
    }
    snd_device_name_free_hint(hints);
  }
  std::vector<OutputDevice> devices;
  if (opensForPlayback("default")) devices.push_back({"default", defaultDescription});
  devices.insert(devices.end(), listed.begin(), listed.end());
  devices.push_back({kNullDeviceName, nullDescription});
  return devices;
}

}  // namespace quill::audio
