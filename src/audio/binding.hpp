#pragma once
// One-line wrappers over the native audio layer in the program's own types.
// They raise nothing: a failed native call shows as false, 0 or empty.
#include <cstdint>
#include <string>
#include <vector>

namespace quill::audio {

int streamFile(const char* path);
bool openMusicFile(const std::string& path);
bool streamMemory(const void* data, std::uint64_t length);
bool audioAvailable();
bool initAudio(int device);
std::vector<int> audioDeviceIndices();
int numAudioDevices();
std::string audioDeviceDescription(int device);
int musicLengthMs();
void playMusic();
void pauseMusic();
void seekMusicMs(int ms);
void setMusicVolume(int volume);
void freeAudio();
float sceneTimeMs();    // music time minus the lead-in
int sceneTimeMsInt();   // truncated music time minus the lead-in
float clockBeat();      // the beat of the music time

}  // namespace quill::audio
