// audio_clockbench FILE SECONDS: plays the file on device 1 and compares the
// music clock with the wall clock elapsed since play, every millisecond.
// Last line: "max_deviation_ms <value> backward_steps <count>".
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "audio/native.hpp"
#include "util/exit.hpp"

int main(int argc, char** argv) {
  using namespace quill::audio;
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
  auto start = std::chrono::steady_clock::now();
  double maxDeviation = 0.0;
  long backward = 0;
  double previous = before;
  auto until = start + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    double clock = audioPositionMs();
    double wall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    maxDeviation = std::max(maxDeviation, std::abs((clock - before) - wall));
    if (clock < previous) ++backward;
    previous = clock;
  }
  std::printf("max_deviation_ms %.3f backward_steps %ld\n", maxDeviation, backward);
  quill::exitProcess(0);
}
