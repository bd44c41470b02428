/*
 * Mirrors a native audio API over the current Backend. Each audio* call forwards to the backend
 * and caches results in one process-wide NativeState, which resetNativeAudioState zeroes.
 * audioCheckAndCountDevices, then audioInit, then a stream open fill that state in order. The
 * clock readers add a latency term, derived from the update period, to the backend's byte position
 * and report the result as samples, milliseconds, seconds or beats. The conversion helpers are
 * stateless public functions.
 */
#include "audio/native.hpp"

#include <cmath>

#include "audio/backend.hpp"
#include "audio/format.hpp"
#include "util/float_to_int.hpp"

namespace quill::audio {
namespace {

// The layer's process-wide variables, all zero at process start. Only the
// main thread touches them.
struct NativeState {
  StreamHandle streamHandle = 0;
  std::int32_t deviceCount = 0;
  std::int32_t lastErrorCode = 0;
  float bufferLengthMs = 0.0f;
  float updatePeriodMs = 0.0f;
  std::int32_t latencySamples = 0;
  std::int32_t streamLengthMs = 0;
};

NativeState& state() {
  static NativeState s;
  return s;
}

const char kNoDescription[] = "";
constexpr double kMsPerSample = 1000.0 / kSampleRate;
static_assert(kMsPerSample == 0.022675736961451247);  // 1 / 44.1, the clock's constant
// Beats at 170 per minute, as the unused beat reader counts them.
constexpr double kBeatsPerSample = 170.0 / (60.0 * kSampleRate);
static_assert(kBeatsPerSample == 6.424792139077853e-05);
constexpr int kLoopStream = 1;

int storeStream(StreamHandle h) {
  Backend& b = currentBackend();
  NativeState& s = state();
  // The handle is stored even when it is 0, so a failed open leaves no stream selected, while the
  // stored length keeps its earlier value.
  s.streamHandle = h;
  if (h == 0) {
    s.lastErrorCode = b.errorCode();
    return 0;
  }
  std::uint64_t bytes = b.streamLengthBytes(h);
  // Example: a 90 s stream is 15876000 bytes, which is 90.0 seconds and 90000 ms.
  s.streamLengthMs = lengthMsFromSeconds(b.bytesToSeconds(h, bytes));
  return 1;
}

int currentSamples() {
  return clockSamples(currentBackend().positionBytes(state().streamHandle), state().latencySamples);
}

}  // namespace

int latencySamplesFor(float updatePeriodMs) {
  // Half an update period in samples: 10 ms gives 441000 * 0.0005 = 220.5, truncated to 220.
  float q = updatePeriodMs * static_cast<float>(kSampleRate);
  return truncToInt32(static_cast<double>(q) * 0.0005);
}

int clockSamples(std::uint64_t positionBytes, int latencySamples) {
  // 32-bit wrap-around as the native arithmetic has it, without signed overflow.
  auto low = static_cast<std::uint32_t>(positionBytes >> 2);
  return static_cast<std::int32_t>(low + static_cast<std::uint32_t>(latencySamples));
}

float clockMsFromSamples(int samples) {
  return static_cast<float>(static_cast<double>(samples) * kMsPerSample);
}

std::uint64_t seekBytesForMs(int ms) {
  std::int32_t bytes = truncToInt32(static_cast<double>(ms) * kBytesPerMs);
  return static_cast<std::uint64_t>(static_cast<std::int64_t>(bytes));
}

int masterVolumeStep(float level) {
  // A level of 0.5 gives 50; negative, NaN and very small levels give 0; 1.2 is capped at 100.
  float v = std::round(static_cast<float>(static_cast<double>(level) * 100.0));
  if (!(v > 0.0f)) return 0;
  if (v >= 100.0f) return 100;
  return static_cast<int>(v);
}

int lengthMsFromSeconds(float seconds) { return truncToInt32(seconds * 1000.0f); }

int audioCheckAndCountDevices() {
  Backend& b = currentBackend();
  // Only the major version in the high 16 bits must match; a mismatch returns 0 and leaves the
  // stored device count alone.
  if ((b.version() >> 16) != (kExpectedVersion >> 16)) return 0;
  int n = 0;
  while (n < 0x7fffffff && b.deviceDescription(n + 1) != nullptr) ++n;
  state().deviceCount = n;
  return 1;
}

int audioDeviceCount() { return state().deviceCount; }

const char* audioDeviceName(int device) {
  const char* d = currentBackend().deviceDescription(device);
  // nullptr becomes an empty string, so the result is never null and callers can build a string
  // from it.
  return d != nullptr ? d : kNoDescription;
}

int audioInit(int device) {
  Backend& b = currentBackend();
  NativeState& s = state();
  if (!b.init(device, kSampleRate)) {
    s.lastErrorCode = b.errorCode();
    return 0;
  }
  // Only a successful init updates these values, and the latency derived from the update period
  // feeds every later clock read.
  s.bufferLengthMs = static_cast<float>(b.bufferLengthMs());
  s.updatePeriodMs = static_cast<float>(b.updatePeriodMs());
  s.latencySamples = latencySamplesFor(s.updatePeriodMs);
  return 1;
}

int audioStreamFromFile(const char* path) {
  return storeStream(currentBackend().openFileStream(path, kLoopStream));
}

int audioStreamFromMemory(const void* data, std::uint64_t length) {
  return storeStream(currentBackend().openMemoryStream(data, length, kLoopStream));
}

int audioLengthMs() { return state().streamLengthMs; }

int audioPlay() { return currentBackend().play(state().streamHandle, false) ? 1 : 0; }

int audioPause() { return currentBackend().pause(state().streamHandle) ? 1 : 0; }

int audioSeekMs(int ms) {
  return currentBackend().setPositionBytes(state().streamHandle, seekBytesForMs(ms)) ? 1 : 0;
}

int audioSetChannelVolume(int volume) {
  Backend& b = currentBackend();
  ChannelAttributes a;
  // Reading the attributes first keeps the stream's frequency and pan when only the volume
  // changes.
  b.channelAttributes(state().streamHandle, a);
  a.volume = volume;
  return b.setChannelAttributes(state().streamHandle, a) ? 1 : 0;
}

int audioSetMasterVolume(float level) {
  return currentBackend().setMasterVolume(masterVolumeStep(level)) ? 1 : 0;
}

void audioFree() {
  Backend& b = currentBackend();
  if (state().streamHandle != 0) b.freeStream(state().streamHandle);
  b.freeOutput();
}

float audioPositionMs() {
  Backend& b = currentBackend();
  // A test backend's fixed time wins over the byte position and is returned unchanged.
  if (auto fixed = b.fixedClockMs()) return *fixed;
  return clockMsFromSamples(currentSamples());
}

int audioPositionMsInt() {
  // Reads the byte position only, so a fixed test clock does not affect this value.
  return truncToInt32(static_cast<double>(currentSamples()) * kMsPerSample);
}

int audioPositionSamples() { return currentSamples(); }

// Integer division, so the result is whole seconds only: 66150 samples give 1.0.
float audioPositionSeconds() { return static_cast<float>(currentSamples() / kSampleRate); }

float audioPositionBeats() {
  // At 170 beats per minute a beat is about 15564.7 samples, so 44100 samples read as about 2.83
  // beats.
  return static_cast<float>(kBeatsPerSample * static_cast<double>(currentSamples()));
}

int audioLastErrorCode() { return state().lastErrorCode; }
float audioBufferLengthMs() { return state().bufferLengthMs; }
float audioUpdatePeriodMs() { return state().updatePeriodMs; }
int audioLatencySamples() { return state().latencySamples; }
std::uint32_t audioStreamHandle() { return state().streamHandle; }

void resetNativeAudioState() { state() = NativeState{}; }

}  // namespace quill::audio
