/*
 * Records what the native layer asks of a test backend and gives it scripted answers. Time comes
 * either from musicMs_, which fixedClockMs passes unchanged to audioPositionMs, or from
 * positionBytes_ for the readers that work from byte positions. setMusicMs keeps both in step, and
 * any byte seek clears musicMs_ so the clock formula applies again. useFakeAudio resets the single
 * static instance and installs it without ownership.
 */
#include "audio/fake_audio.hpp"

#include <cmath>
#include <memory>

#include "audio/format.hpp"
#include "audio/native.hpp"
#include "audio/timebase.hpp"

namespace quill::audio {

void FakeAudio::setMusicMs(float ms) {
  musicMs_ = ms;
  // The other position readers see the nearest whole sample at or below.
  double frames = std::floor(static_cast<double>(ms) * (kSampleRate / 1000.0));
  // Negative, NaN and infinite times give 0 bytes; 1000 ms gives 44100 frames, which is 176400
  // bytes.
  positionBytes_ = frames > 0.0 && std::isfinite(frames) ? static_cast<std::uint64_t>(frames) * kBytesPerFrame : 0;
}

void FakeAudio::setSceneMs(float sceneMs) { setMusicMs(musicMsOfSceneMs(sceneMs)); }

float FakeAudio::holdAtBeat(float beat) {
  const float musicMs = firstMusicMsOfBeat(beat);
  setMusicMs(musicMs);
  return musicMs;
}

void FakeAudio::setPositionBytes(std::uint64_t bytes) {
  musicMs_.reset();
  positionBytes_ = bytes;
}

void FakeAudio::setDevices(std::vector<std::string> descriptions) { devices_ = std::move(descriptions); }

std::optional<int> FakeAudio::lastSeekMs() const {
  if (!lastSeekBytes_) return std::nullopt;
  // Seeks ask for truncate(ms * kBytesPerMs) bytes, sign-extended; that map is one-to-one.
  auto bytes = static_cast<std::int64_t>(*lastSeekBytes_);
  // Example: a seek to 3 ms sent 529.2 truncated to 529 bytes, and 529 / 176.4 rounds back to 3,
  // which the loop confirms by recomputing the bytes. Checking the neighbours covers guesses that
  // truncation moved off by one, and negative seeks come back negative through the signed cast.
  auto guess = static_cast<std::int64_t>(std::llround(static_cast<double>(bytes) / kBytesPerMs));
  for (std::int64_t m = guess - 2; m <= guess + 2; ++m) {
    if (seekBytesForMs(static_cast<int>(m)) == *lastSeekBytes_) return static_cast<int>(m);
  }
  return std::nullopt;
}

const char* FakeAudio::deviceDescription(int device) {
  // Every query is recorded, including out-of-range ones such as the nullptr probe that ends
  // device counting.
  descriptionQueries_.push_back(device);
  if (device < 1 || static_cast<std::size_t>(device) > devices_.size()) return nullptr;
  return devices_[static_cast<std::size_t>(device) - 1].c_str();
}

bool FakeAudio::init(int device, int frequency) {
  calls_.push_back(FakeCall::Init);
  initDevice_ = device;
  initFrequency_ = frequency;
  // A forced failure wins over a bad device number when the error code is chosen; the device and
  // frequency are recorded either way.
  if (initFails_ || device < 1 || static_cast<std::size_t>(device) > devices_.size()) {
    errorCode_ = initFails_ ? kAudioDeviceOpenFailed : kAudioNoSuchDevice;
    return false;
  }
  return true;
}

StreamHandle FakeAudio::openStream(bool loop) {
  lastStreamLoops_ = loop;
  // A failed open leaves handle_ and the position as they were.
  if (streamFails_) {
    errorCode_ = kAudioFileOpenFailed;
    return 0;
  }
  // Handles count up from 1 across opens, and streamLengthBytes answers only for the newest one.
  handle_ = nextHandle_++;
  positionBytes_ = 0;
  return handle_;
}

StreamHandle FakeAudio::openFileStream(const char* path, bool loop) {
  calls_.push_back(FakeCall::FileStream);
  lastStreamPath_ = path != nullptr ? path : "";
  return openStream(loop);
}

StreamHandle FakeAudio::openMemoryStream(const void*, std::uint64_t length, bool loop) {
  calls_.push_back(FakeCall::MemoryStream);
  lastMemoryLength_ = length;
  return openStream(loop);
}

std::uint64_t FakeAudio::streamLengthBytes(StreamHandle h) { return h == handle_ && h != 0 ? streamLengthBytes_ : 0; }

float FakeAudio::bytesToSeconds(StreamHandle, std::uint64_t bytes) {
  return static_cast<float>(static_cast<double>(bytes) / static_cast<double>(kBytesPerSecond));
}

std::uint64_t FakeAudio::positionBytes(StreamHandle) { return positionBytes_; }

bool FakeAudio::setPositionBytes(StreamHandle, std::uint64_t bytes) {
  calls_.push_back(FakeCall::Seek);
  lastSeekBytes_ = bytes;
  // Unlike setMusicMs, a seek drops the fixed music time, so audioPositionMs follows the new
  // bytes.
  musicMs_.reset();
  positionBytes_ = bytes;
  return true;
}

bool FakeAudio::play(StreamHandle, bool) {
  calls_.push_back(FakeCall::Play);
  ++playCount_;
  if (playFails_) return false;
  playing_ = true;
  paused_ = false;
  return true;
}

bool FakeAudio::pause(StreamHandle) {
  calls_.push_back(FakeCall::Pause);
  ++pauseCount_;
  playing_ = false;
  paused_ = true;
  return true;
}

bool FakeAudio::channelAttributes(StreamHandle, ChannelAttributes& out) {
  out = attributes_;
  return true;
}

bool FakeAudio::setChannelAttributes(StreamHandle, const ChannelAttributes& a) {
  calls_.push_back(FakeCall::SetAttributes);
  attributes_ = a;
  return true;
}

bool FakeAudio::setMasterVolume(int percent) {
  calls_.push_back(FakeCall::MasterVolume);
  masterVolume_ = percent;
  return true;
}

bool FakeAudio::freeStream(StreamHandle) {
  calls_.push_back(FakeCall::FreeStream);
  return true;
}

bool FakeAudio::freeOutput() {
  calls_.push_back(FakeCall::FreeOutput);
  return true;
}

// Assigning a fresh object resets every field, recorded calls included, while the object's address
// stays the same.
void FakeAudio::resetToDefaults() { *this = FakeAudio{}; }

FakeAudio& useFakeAudio() {
  // One object for the whole process, so references a test keeps stay valid;
  // the aliasing pointer keeps installBackend from ever deleting it.
  static FakeAudio fake;
  fake.resetToDefaults();
  installBackend(std::shared_ptr<Backend>(std::shared_ptr<Backend>{}, &fake));
  return fake;
}

}  // namespace quill::audio
