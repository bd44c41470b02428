#pragma once
// The native audio layer: plain functions over the sound backend that own the
// show's one music stream and answer how much music has been played.
#include <cstdint>

namespace quill::audio {

// 1 when the backend has the expected version (devices then counted), else 0.
int audioCheckAndCountDevices();
int audioDeviceCount();
// Never null: "" for an index without a description.
const char* audioDeviceName(int device);
// Opens output on a device at 44100 Hz; 1 = ok, 0 = failed.
int audioInit(int device);
// Opens the looping music stream; 1 = ok, 0 = failed.
int audioStreamFromFile(const char* path);
// As above from memory: exactly `length` bytes are read, never more.
int audioStreamFromMemory(const void* data, std::uint64_t length);
int audioLengthMs();
int audioPlay();
int audioPause();
int audioSeekMs(int ms);
int audioSetChannelVolume(int volume);
int audioSetMasterVolume(float level);
void audioFree();

// The music clock: milliseconds of music played, read afresh at every call.
float audioPositionMs();
int audioPositionMsInt();
int audioPositionSamples();
float audioPositionSeconds();  // whole seconds only
float audioPositionBeats();    // at 170 beats per minute

// The layer's state, for diagnostics and tests.
int audioLastErrorCode();
float audioBufferLengthMs();
float audioUpdatePeriodMs();
int audioLatencySamples();
std::uint32_t audioStreamHandle();

// The formulas, free of any backend.
int latencySamplesFor(float updatePeriodMs);
int clockSamples(std::uint64_t positionBytes, int latencySamples);
float clockMsFromSamples(int samples);
std::uint64_t seekBytesForMs(int ms);
int masterVolumeStep(float level);
int lengthMsFromSeconds(float seconds);

// Back to process start (no stream, nothing counted); used when the backend is replaced.
void resetNativeAudioState();

}  // namespace quill::audio
