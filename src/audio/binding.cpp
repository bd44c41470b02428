#include "audio/binding.hpp"

#include "audio/native.hpp"
#include "audio/timebase.hpp"

namespace quill::audio {

int streamFile(const char* path) { return audioStreamFromFile(path); }

bool openMusicFile(const std::string& path) {
  // One byte per character; a NUL inside the text would cut the name short, so it fails instead.
  if (path.find('\0') != std::string::npos) return false;
  return streamFile(path.c_str()) != 0;
}

bool streamMemory(const void* data, std::uint64_t length) { return audioStreamFromMemory(data, length) != 0; }

bool audioAvailable() { return audioCheckAndCountDevices() != 0; }

bool initAudio(int device) { return audioInit(device) != 0; }

std::vector<int> audioDeviceIndices() {
  std::vector<int> out;
  int n = audioDeviceCount();
  for (int i = 1; i <= n; ++i) out.push_back(i);
  return out;
}

int numAudioDevices() { return audioDeviceCount(); }

std::string audioDeviceDescription(int device) { return std::string(audioDeviceName(device)); }

int musicLengthMs() { return audioLengthMs(); }
void playMusic() { audioPlay(); }
void pauseMusic() { audioPause(); }
void seekMusicMs(int ms) { audioSeekMs(ms); }
void setMusicVolume(int volume) { audioSetChannelVolume(volume); }
void freeAudio() { audioFree(); }

float sceneTimeMs() { return sceneMsOfMusicMs(audioPositionMs()); }

int sceneTimeMsInt() {
  // Wraps instead of overflowing at the bottom of the range.
  return static_cast<int>(static_cast<std::uint32_t>(audioPositionMsInt()) -
                          static_cast<std::uint32_t>(leadInMs));
}

float clockBeat() { return beatOfMusicMs(audioPositionMs()); }

}  // namespace quill::audio
