#pragma once
// A sound backend for tests: nothing plays; the test sets what the layer sees
// (devices, positions, the music time) and reads back what was asked of it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "audio/backend.hpp"

namespace quill::audio {

enum class FakeCall { Init, FileStream, MemoryStream, Play, Pause, Seek, SetAttributes, MasterVolume, FreeStream, FreeOutput };

class FakeAudio : public Backend {
 public:
  // What the layer sees.
  void setMusicMs(float ms);                       // audioPositionMs() returns exactly ms
  void setSceneMs(float sceneMs);                  // setMusicMs after the lead-in
  // Holds the music time at firstMusicMsOfBeat(beat), where the clock's beat
  // reaches `beat`, and returns that time.
  float holdAtBeat(float beat);
  void setPositionBytes(std::uint64_t bytes);      // the clock formula applies again
  void setDevices(std::vector<std::string> descriptions);
  void setVersion(std::uint32_t v) { version_ = v; }
  void setUpdatePeriodMs(std::uint32_t ms) { updatePeriodMs_ = ms; }
  void setBufferLengthMs(std::uint32_t ms) { bufferLengthMs_ = ms; }
  void setInitFails(bool fails) { initFails_ = fails; }
  void setStreamFails(bool fails) { streamFails_ = fails; }
  void setPlayFails(bool fails) { playFails_ = fails; }
  void setStreamLengthBytes(std::uint64_t bytes) { streamLengthBytes_ = bytes; }

  // What was asked of it.
  bool playing() const { return playing_; }
  bool paused() const { return paused_; }
  int playCount() const { return playCount_; }
  int pauseCount() const { return pauseCount_; }
  std::optional<std::uint64_t> lastSeekBytes() const { return lastSeekBytes_; }
  // The whole milliseconds of the last seek (the byte count maps back to one).
  std::optional<int> lastSeekMs() const;
  std::optional<int> initDevice() const { return initDevice_; }
  int initFrequency() const { return initFrequency_; }
  const std::string& lastStreamPath() const { return lastStreamPath_; }
  std::uint64_t lastMemoryLength() const { return lastMemoryLength_; }
  bool lastStreamLoops() const { return lastStreamLoops_; }
  ChannelAttributes attributes() const { return attributes_; }
  std::optional<int> masterVolume() const { return masterVolume_; }
  const std::vector<FakeCall>& calls() const { return calls_; }
  std::vector<int> descriptionQueries() const { return descriptionQueries_; }

  // Backend
  std::uint32_t version() override { return version_; }
  const char* deviceDescription(int device) override;
  bool init(int device, int frequency) override;
  int errorCode() override { return errorCode_; }
  std::uint32_t bufferLengthMs() override { return bufferLengthMs_; }
  std::uint32_t updatePeriodMs() override { return updatePeriodMs_; }
  StreamHandle openFileStream(const char* path, bool loop) override;
  StreamHandle openMemoryStream(const void* data, std::uint64_t length, bool loop) override;
  std::uint64_t streamLengthBytes(StreamHandle h) override;
  float bytesToSeconds(StreamHandle h, std::uint64_t bytes) override;
  std::uint64_t positionBytes(StreamHandle h) override;
  bool setPositionBytes(StreamHandle h, std::uint64_t bytes) override;
  bool play(StreamHandle h, bool restart) override;
  bool pause(StreamHandle h) override;
  bool channelAttributes(StreamHandle h, ChannelAttributes& out) override;
  bool setChannelAttributes(StreamHandle h, const ChannelAttributes& a) override;
  bool setMasterVolume(int percent) override;
  bool freeStream(StreamHandle h) override;
  bool freeOutput() override;
  std::optional<float> fixedClockMs() override { return musicMs_; }

  void resetToDefaults();

 private:
  StreamHandle openStream(bool loop);

  std::uint32_t version_ = kExpectedVersion;
  std::vector<std::string> devices_{"Fake audio output"};
  std::uint32_t updatePeriodMs_ = 0;
  std::uint32_t bufferLengthMs_ = 500;
  bool initFails_ = false;
  bool streamFails_ = false;
  bool playFails_ = false;
  std::uint64_t streamLengthBytes_ = 90ull * kBytesPerSecond;  // 90 s
  std::optional<float> musicMs_;
  std::uint64_t positionBytes_ = 0;
  int errorCode_ = kAudioOk;
  StreamHandle handle_ = 0;
  StreamHandle nextHandle_ = 1;
  bool playing_ = false;
  bool paused_ = false;
  int playCount_ = 0;
  int pauseCount_ = 0;
  std::optional<std::uint64_t> lastSeekBytes_;
  std::optional<int> initDevice_;
  int initFrequency_ = 0;
  std::string lastStreamPath_;
  std::uint64_t lastMemoryLength_ = 0;
  bool lastStreamLoops_ = false;
  ChannelAttributes attributes_;
  std::optional<int> masterVolume_;
  std::vector<FakeCall> calls_;
  std::vector<int> descriptionQueries_;
};

// Installs the process's fake backend, reset to its defaults (one device,
// init and streams succeed, music time from setMusicMs/setPositionBytes),
// and resets the native layer's state. The same object on every call.
FakeAudio& useFakeAudio();

}  // namespace quill::audio
