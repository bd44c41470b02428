#pragma once
// The sound library behind the native audio layer, as a small interface: the
// system backend (ALSA output, Ogg Vorbis decoding, a playback thread) in the
// program, a fake in tests. Positions and lengths are bytes of 16-bit stereo
// at 44100 Hz (4 bytes per frame); devices are numbered from 1.
#include <cstdint>
#include <memory>
#include <optional>

#include "audio/format.hpp"

namespace quill::audio {

using StreamHandle = std::uint32_t;  // 0 = none

// The version the layer expects: major 2, minor 3 in the high 16 bits.
inline constexpr std::uint32_t kExpectedVersion = 0x02030000u;

// Error codes left by a failed init or stream creation.
enum AudioError : int {
  kAudioOk = 0,
  kAudioNoSuchDevice = 1,
  kAudioDeviceOpenFailed = 2,
  kAudioAlreadyInitialised = 3,
  kAudioNotInitialised = 4,
  kAudioFileOpenFailed = 5,
  kAudioUnsupportedFormat = 6,
  kAudioBadHandle = 7,
  kAudioBadPosition = 8,
  kAudioBadArgument = 9,
  kAudioThreadFailed = 10,
};

struct ChannelAttributes {
  int frequency = kSampleRate;
  int volume = 100;  // 0..100
  int pan = 0;       // -100..100
};

class Backend {
 public:
  virtual ~Backend() = default;

  virtual std::uint32_t version() = 0;
  // The description of device 1, 2, ...; nullptr past the last device. The
  // backend owns the string for its whole life.
  virtual const char* deviceDescription(int device) = 0;
  virtual bool init(int device, int frequency) = 0;
  virtual int errorCode() = 0;
  virtual std::uint32_t bufferLengthMs() = 0;
  virtual std::uint32_t updatePeriodMs() = 0;

  // 0 on failure (errorCode tells why). The memory must outlive the stream.
  virtual StreamHandle openFileStream(const char* path, bool loop) = 0;
  virtual StreamHandle openMemoryStream(const void* data, std::uint64_t length, bool loop) = 0;
  virtual std::uint64_t streamLengthBytes(StreamHandle h) = 0;
  virtual float bytesToSeconds(StreamHandle h, std::uint64_t bytes) = 0;
  virtual std::uint64_t positionBytes(StreamHandle h) = 0;
  virtual bool setPositionBytes(StreamHandle h, std::uint64_t bytes) = 0;
  virtual bool play(StreamHandle h, bool restart) = 0;
  virtual bool pause(StreamHandle h) = 0;
  virtual bool channelAttributes(StreamHandle h, ChannelAttributes& out) = 0;
  virtual bool setChannelAttributes(StreamHandle h, const ChannelAttributes& a) = 0;
  virtual bool setMasterVolume(int percent) = 0;
  virtual bool freeStream(StreamHandle h) = 0;
  virtual bool freeOutput() = 0;

  // A music time that replaces the position formula; only test backends set it.
  virtual std::optional<float> fixedClockMs() { return std::nullopt; }
};

// The backend every native operation goes to. Created on first use as the
// system backend unless one was installed.
Backend& currentBackend();
// Replaces the backend and resets the native layer's state to process start.
void installBackend(std::shared_ptr<Backend> backend);
// A new system backend (ALSA + vorbisfile).
std::shared_ptr<Backend> makeSystemBackend();

}  // namespace quill::audio
