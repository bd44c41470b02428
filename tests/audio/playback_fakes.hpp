#pragma once
// Parts for the system backend in tests: a decoder whose samples are their
// own frame numbers, an output that keeps what it is given, a clock moved by
// hand, and a gate that holds a call until the test lets it through.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "audio/decoder.hpp"
#include "audio/sink.hpp"
#include "audio/steady_clock.hpp"

namespace quill::test {

// The sample a RampDecoder gives for a frame, on both channels.
inline std::int16_t rampSample(std::int64_t frame) { return static_cast<std::int16_t>(frame % 30000); }

// Holds every caller of pass() until open(); tells when the first one arrived.
class Gate {
 public:
  void pass() {
    std::unique_lock lock(m_);
    arrived_ = true;
    cv_.notify_all();
    cv_.wait(lock, [&] { return open_; });
  }
  bool waitUntilArrived() {
    std::unique_lock lock(m_);
    return cv_.wait_for(lock, std::chrono::seconds(20), [&] { return arrived_; });
  }
  void open() {
    std::lock_guard lock(m_);
    open_ = true;
    cv_.notify_all();
  }

 private:
  std::mutex m_;
  std::condition_variable cv_;
  bool arrived_ = false;
  bool open_ = false;
};

class RampDecoder : public audio::Decoder {
 public:
  explicit RampDecoder(std::int64_t frames) : total_(frames) {}
  ~RampDecoder() override {
    if (gone_) *gone_ = true;
  }

  // From this frame on every read fails as a broken stream does.
  void breakAt(std::int64_t frame) { brokenFrom_ = frame; }
  void gateReads(std::shared_ptr<Gate> gate) { gate_ = std::move(gate); }
  // Set when the decoder is destroyed.
  void reportGone(std::shared_ptr<std::atomic<bool>> gone) { gone_ = std::move(gone); }

  std::int64_t totalFrames() const override { return total_; }
  long read(std::int16_t* out, long frames) override {
    if (gate_) gate_->pass();
    if (pos_ >= brokenFrom_) return -1;
    const std::int64_t n = std::min<std::int64_t>({frames, total_ - pos_, brokenFrom_ - pos_});
    for (std::int64_t i = 0; i < n; ++i) out[2 * i] = out[2 * i + 1] = rampSample(pos_ + i);
    pos_ += n;
    return static_cast<long>(n);
  }
  bool seek(std::int64_t frame) override {
    if (frame < 0 || frame > total_) return false;
    pos_ = frame;
    return true;
  }

 private:
  std::int64_t total_;
  std::int64_t pos_ = 0;
  std::int64_t brokenFrom_ = INT64_MAX;
  std::shared_ptr<Gate> gate_;
  std::shared_ptr<std::atomic<bool>> gone_;
};

// An output that keeps every sample it takes. What it takes stays queued
// unless it `drains`; `takeAtMost` makes it take less than it is offered.
class KeepingSink : public audio::Sink {
 public:
  struct State {
    std::mutex m;
    std::condition_variable cv;
    std::vector<std::int16_t> samples;  // everything taken, in order
    std::int64_t queued = 0;            // taken but not yet heard
    std::int64_t takeAtMost = INT64_MAX;
    bool drains = false;  // plays at once: nothing stays queued
    int drops = 0;
    std::shared_ptr<Gate> writeGate;
  };
  explicit KeepingSink(std::shared_ptr<State> state) : s_(std::move(state)) {}

  std::int64_t space() override {
    std::lock_guard lock(s_->m);
    return audio::kSinkBufferFrames - s_->queued;
  }
  std::int64_t write(const std::int16_t* samples, std::int64_t frames) override {
    if (s_->writeGate) s_->writeGate->pass();
    std::lock_guard lock(s_->m);
    const std::int64_t n = std::min({frames, s_->takeAtMost, audio::kSinkBufferFrames - s_->queued});
    s_->samples.insert(s_->samples.end(), samples, samples + 2 * n);
    if (!s_->drains) s_->queued += n;
    s_->cv.notify_all();
    return n;
  }
  std::int64_t delay() override {
    std::lock_guard lock(s_->m);
    return s_->queued;
  }
  void drop() override {
    std::lock_guard lock(s_->m);
    s_->queued = 0;
    ++s_->drops;
  }

 private:
  std::shared_ptr<State> s_;
};

// Waits until the output has taken at least `frames` frames in all.
inline bool waitForFrames(KeepingSink::State& s, std::int64_t frames) {
  std::unique_lock lock(s.m);
  return s.cv.wait_for(lock, std::chrono::seconds(20),
                       [&] { return static_cast<std::int64_t>(s.samples.size()) >= 2 * frames; });
}

class ManualClock {
 public:
  audio::NowNs fn() {
    return [this] { return ns_.load(); };
  }
  void advanceMs(double ms) { ns_ += static_cast<std::int64_t>(ms * 1e6); }

 private:
  std::atomic<std::int64_t> ns_{1'000'000'000};
};

}  // namespace quill::test
