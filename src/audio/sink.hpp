#pragma once
// Where the playback thread hands its frames (16-bit stereo, 44100 Hz). The
// caller serialises every call.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "audio/format.hpp"
#include "audio/steady_clock.hpp"

namespace quill::audio {

class Sink {
 public:
  virtual ~Sink() = default;
  // Frames that can be written now without waiting.
  virtual std::int64_t space() = 0;
  // Writes up to `frames`; returns how many were taken.
  virtual std::int64_t write(const std::int16_t* samples, std::int64_t frames) = 0;
  // Frames handed over but not yet heard; negative when a device that never
  // waits has played past what it was given.
  virtual std::int64_t delay() = 0;
  // Playback was asked for at requestedNs (on the backend's clock); a device
  // that starts by itself when it gets frames ignores it.
  virtual void start(std::int64_t requestedNs) { (void)requestedNs; }
  // Discards what is queued; the next write starts afresh.
  virtual void drop() = 0;
  // Whether its position keeps pace with the clock when nothing new arrives
  // (a device runs dry instead and stands still).
  virtual bool keepsTimeWhenStarved() const { return false; }
};

inline constexpr std::int64_t kSinkBufferFrames = kSampleRate / 10;  // 100 ms

// An ALSA playback device; nullptr when it cannot be opened.
std::unique_ptr<Sink> openAlsaSink(const std::string& alsaName);

// Hears nothing and consumes frames at the clock's pace from the moment play
// was asked for (or its first write), so the position advances in real time
// without a sound card, also when the playback thread is late to refill it
// (it then catches up).
class PacedSink : public Sink {
 public:
  explicit PacedSink(NowNs now = steadyNowNs) : now_(std::move(now)) {}

  std::int64_t space() override { return kSinkBufferFrames - delay(); }
  std::int64_t write(const std::int16_t* samples, std::int64_t frames) override;
  std::int64_t delay() override { return written_ - consumed(now_()); }
  void drop() override;
  void start(std::int64_t requestedNs) override;
  bool keepsTimeWhenStarved() const override { return true; }

 private:
  std::int64_t consumed(std::int64_t nowNs) const;

  NowNs now_;
  std::int64_t written_ = 0;
  std::int64_t startNs_ = 0;
  bool running_ = false;
};

}  // namespace quill::audio
