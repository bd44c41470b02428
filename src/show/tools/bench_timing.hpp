#pragma once
// What the benchmark programs share: timing GL work between two glFinish
// calls on the wall clock and on the process's CPU clock (llvmpipe's threads
// included; steadier than wall time on a busy machine), medians over rounds,
// and their count arguments.
#include <GL/gl.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <exception>
#include <string>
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

// A whole number from 1 to 100000, or nothing.
inline bool parseCount(const char* text, int& out) {
  try {
    std::size_t used = 0;
    const long v = std::stol(text, &used);
    if (used != std::string(text).size() || v < 1 || v > 100000) return false;
    out = static_cast<int>(v);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// Up to two counts from the command line, in place of their defaults.
inline bool parseCounts(int argc, char** argv, int& first, int& second) {
  return argc <= 3 && (argc < 2 || parseCount(argv[1], first)) && (argc < 3 || parseCount(argv[2], second));
}

}  // namespace quill::bench
