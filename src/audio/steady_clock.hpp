#pragma once
// The steady clock the audio layer keeps time by, passed around as a function
// so that tests can hand in a clock of their own.
#include <chrono>
#include <cstdint>
#include <functional>

namespace quill::audio {

// Nanoseconds since an arbitrary start; never goes back.
using NowNs = std::function<std::int64_t()>;

inline std::int64_t steadyNowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

}  // namespace quill::audio
