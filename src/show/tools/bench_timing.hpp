#pragma once
// What the benchmark programs share: timing GL work between two glFinish
// calls on the wall clock and on the process's CPU clock (llvmpipe's threads
// included; steadier than wall time on a busy machine), and medians over
// rounds.
#include <GL/gl.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <vector>

namespace quill::bench {

inline double cpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

struct Timing {
  double wallMs, cpuMs;
};

// The time `work` takes until the GL has finished all it asked for.
template <class Work>
Timing timed(Work&& work) {
  glFinish();
  const auto wall0 = std::chrono::steady_clock::now();
  const double cpu0 = cpuMs();
  work();
  glFinish();
  const double wall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall0).count();
  return {wall, cpuMs() - cpu0};
}

inline double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace quill::bench
