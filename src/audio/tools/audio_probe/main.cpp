// audio_probe FILE SECONDS: lists the output devices, opens device 1, plays
// the file and prints the music clock once a second. A check by hand that
// the audio layer works on a machine.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "audio/native.hpp"
#include "util/exit.hpp"
#include "util/output.hpp"
#include "util/standard_descriptors.hpp"

namespace {

// Failures and bad arguments: one line on standard error, status 1.
[[noreturn]] void failWith(const std::string& message) {
  quill::printErrorLine(message);
  quill::exitProcess(1);
}

}  // namespace

int main(int argc, char** argv) {
  quill::openStandardDescriptors();
  using namespace quill::audio;
  if (argc != 3) failWith("usage: audio_probe FILE SECONDS");
  char* end = nullptr;
  double seconds = std::strtod(argv[2], &end);
  if (end == argv[2] || *end != '\0' || !(seconds >= 0.0) || seconds > 86400.0) {
    failWith("audio_probe: SECONDS must be a number from 0 to 86400");
  }

  if (audioCheckAndCountDevices() == 0) failWith("audio_probe: the audio layer has an unexpected version");
  int n = audioDeviceCount();
  std::printf("%d audio device(s)\n", n);
  for (int i = 1; i <= n; ++i) std::printf("  device %d: %s\n", i, audioDeviceName(i));
  if (n < 1) failWith("no audio device found");

  std::printf("opening device 1: %s\n", audioDeviceName(1));
  if (audioInit(1) == 0) failWith("audio_probe: cannot open device 1 (error " + std::to_string(audioLastErrorCode()) + ")");
  std::printf("buffer %.0f ms, update period %.0f ms, latency %d samples\n", audioBufferLengthMs(),
              audioUpdatePeriodMs(), audioLatencySamples());
  if (audioStreamFromFile(argv[1]) == 0) {
    failWith(std::string("audio_probe: cannot open ") + argv[1] + " (error " + std::to_string(audioLastErrorCode()) + ")");
  }
  std::printf("%s: %d ms\n", argv[1], audioLengthMs());
  std::printf("clock before play: %.3f ms\n", audioPositionMs());
  std::fflush(stdout);

  audioPlay();
  auto start = std::chrono::steady_clock::now();
  for (int s = 1; s <= static_cast<int>(seconds); ++s) {
    std::this_thread::sleep_until(start + std::chrono::seconds(s));
    double wall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("wall %9.3f ms  clock %9.3f ms\n", wall, audioPositionMs());
    std::fflush(stdout);
  }
  quill::exitProcess(0);
}
