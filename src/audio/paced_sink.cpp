/*
 * Frames count as consumed at the sample rate from the start time, whatever was written, so the
 * delay turns negative once the writes fall behind.
 */
#include "audio/sink.hpp"

#include <algorithm>

namespace quill::audio {

std::int64_t PacedSink::consumed(std::int64_t nowNs) const {
  if (!running_) return 0;
  return static_cast<std::int64_t>(static_cast<double>(nowNs - startNs_) * kSampleRate / 1e9);
}

std::int64_t PacedSink::write(const std::int16_t*, std::int64_t frames) {
  // Frames are clamped to the free space, and to 0 when the space is negative.
  frames = std::clamp<std::int64_t>(frames, 0, std::max<std::int64_t>(space(), 0));
  if (!running_) start(now_());
  written_ += frames;
  return frames;
}

void PacedSink::start(std::int64_t requestedNs) {
  if (running_) return;
  startNs_ = requestedNs;
  running_ = true;
}

void PacedSink::drop() {
  written_ = 0;
  running_ = false;
}

}  // namespace quill::audio
