// audio_clockbench FILE SECONDS: plays the file on device 1 and compares the
// music clock with the wall clock elapsed since play, every millisecond. Each
// millisecond it reads the clock twenty times, as a frame of the show does,
// and times every read.
// Last line: "max_deviation_ms <d> backward_steps <n> read_p999_us <p> read_max_us <m>".
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "audio/native.hpp"
#include "util/exit.hpp"
#include "util/standard_descriptors.hpp"

namespace {

constexpr int kReadsPerRound = 20;

double percentile(std::vector<double>& values, double fraction) {
  if (values.empty()) return 0.0;
  auto at = values.begin() + static_cast<std::ptrdiff_t>(fraction * static_cast<double>(values.size() - 1));
  std::nth_element(values.begin(), at, values.end());
  return *at;
}

}  // namespace

int main(int argc, char** argv) {
  quill::openStandardDescriptors();
  using namespace quill::audio;
  using Clock = std::chrono::steady_clock;
  double seconds = argc == 3 ? std::atof(argv[2]) : 0.0;
  if (argc != 3 || !(seconds > 0.0) || seconds > 3600.0) {
    std::fprintf(stderr, "usage: audio_clockbench FILE SECONDS\n");
    return 1;
  }
  audioCheckAndCountDevices();
  if (audioDeviceCount() < 1 || audioInit(1) == 0 || audioStreamFromFile(argv[1]) == 0) {
    std::fprintf(stderr, "audio_clockbench: cannot play %s on device 1 (error %d)\n", argv[1], audioLastErrorCode());
    quill::exitProcess(1);
  }
  std::fprintf(stderr, "device 1: %s\n", audioDeviceName(1));
  // Before play the clock stands at the latency term; elapsed music is measured from it.
  double before = audioPositionMs();
  audioPlay();
  auto start = Clock::now();
  double maxDeviation = 0.0;
  long backward = 0;
  double previous = before;
  std::vector<double> readUs;
  readUs.reserve(static_cast<std::size_t>(seconds * 1000.0 * kReadsPerRound * 1.1));
  auto until = start + std::chrono::duration<double>(seconds);
  while (Clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    for (int i = 0; i < kReadsPerRound; ++i) {
      auto t0 = Clock::now();
      double clock = audioPositionMs();
      auto t1 = Clock::now();
      readUs.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
      if (i == 0) {
        double wall = std::chrono::duration<double, std::milli>(t1 - start).count();
        maxDeviation = std::max(maxDeviation, std::abs((clock - before) - wall));
      }
      if (clock < previous) ++backward;
      previous = clock;
    }
  }
  const double readMax = readUs.empty() ? 0.0 : *std::max_element(readUs.begin(), readUs.end());
  const double readP999 = percentile(readUs, 0.999);
  std::printf("max_deviation_ms %.3f backward_steps %ld read_p999_us %.3f read_max_us %.3f\n", maxDeviation, backward,
              readP999, readMax);
  quill::exitProcess(0);
}
