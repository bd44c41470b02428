/*
 * Plays sound through ALSA. openAlsaSink opens a device non-blocking as interleaved 16-bit stereo
 * at kSampleRate, and AlsaSink owns that handle and closes it on destruction. AlsaSink turns ALSA
 * errors into a recovery attempt plus a zero result for the caller.
 */
#include <alsa/asoundlib.h>

#include <algorithm>

#include "audio/alsa_devices.hpp"
#include "audio/sink.hpp"

namespace quill::audio {
namespace {

class AlsaSink : public Sink {
 public:
  explicit AlsaSink(snd_pcm_t* pcm) : pcm_(pcm) {}
  ~AlsaSink() override { snd_pcm_close(pcm_); }

  std::int64_t space() override {
    snd_pcm_sframes_t avail = snd_pcm_avail_update(pcm_);
    if (avail < 0) {
      // A negative count reports a stream error such as an underrun; snd_pcm_recover, run
      // silently, returns the device to a writable state before the count is read again.
      snd_pcm_recover(pcm_, static_cast<int>(avail), 1);
      avail = snd_pcm_avail_update(pcm_);
    }
    return avail < 0 ? 0 : avail;
  }

  std::int64_t write(const std::int16_t* samples, std::int64_t frames) override {
    snd_pcm_sframes_t n = snd_pcm_writei(pcm_, samples, static_cast<snd_pcm_uframes_t>(frames));
    if (n == -EAGAIN) return 0;
    if (n < 0) {
      snd_pcm_recover(pcm_, static_cast<int>(n), 1);
      return 0;
    }
    return n;
  }

  std::int64_t delay() override {
    snd_pcm_sframes_t d = 0;
    if (snd_pcm_delay(pcm_, &d) < 0) return 0;
    return std::max<snd_pcm_sframes_t>(d, 0);
  }

  void drop() override {
    // Dropping leaves the PCM stopped, and preparing it lets the next write start playback again.
    snd_pcm_drop(pcm_);
    snd_pcm_prepare(pcm_);
  }

 private:
  snd_pcm_t* pcm_;
};

}  // namespace

std::unique_ptr<Sink> openAlsaSink(const std::string& alsaName) {
  silenceAlsaDiagnostics();
  snd_pcm_t* pcm = nullptr;
  if (snd_pcm_open(&pcm, alsaName.c_str(), SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0) return nullptr;
  if (snd_pcm_set_params(pcm, SND_PCM_FORMAT_S16_LE, SND_PCM_ACCESS_RW_INTERLEAVED, 2, kSampleRate, 1,
                         static_cast<unsigned>(kSinkBufferFrames * 1000000 / kSampleRate)) < 0) {
    snd_pcm_close(pcm);
    return nullptr;
  }
  return std::make_unique<AlsaSink>(pcm);
}

}  // namespace quill::audio
