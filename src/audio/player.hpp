#pragma once
// The music's road from decoder to device, one chunk at a time. Only the
// playback thread runs it, so nothing here is locked; it works while clock
// readers go on reading what was published last.
#include <cstdint>
#include <memory>
#include <vector>

#include "audio/decoder.hpp"
#include "audio/sink.hpp"

namespace quill::audio {

inline constexpr std::int64_t kChunkFrames = kSinkBufferFrames;
inline constexpr std::int64_t kMinWriteFrames = 64;
inline constexpr int kFullGain = 10000;

// Channel volume and master volume (each 0..100) as a gain out of kFullGain.
int gainOf(int channelVolume, int masterVolume);

class Player {
 public:
  explicit Player(Sink& sink);

  // Output starts afresh at a stream frame, as asked for at requestedNs: what
  // the device holds is dropped and the decoder follows. A null decoder plays
  // nothing.
  void restart(std::shared_ptr<Decoder> decoder, std::int64_t frame, bool loop, bool playing,
               std::int64_t requestedNs);
  void setGain(int gain) { gain_ = gain; }

  // Decodes and hands over what the device takes now, at most one chunk;
  // returns the frames it took (0 when it has no room or nothing is playing).
  std::int64_t step();
  // A stream that does not loop has been handed over to its end.
  bool ended() const { return ended_; }
  // A stream plays and has not ended: step() has work to do.
  bool active() const { return playing_ && !ended_; }

  struct Heard {
    std::int64_t frame;  // being heard now: handed over minus the device's delay, counted on past the loop
    std::int64_t limit;  // the last frame handed over
  };
  Heard heard();

 private:
  long fill(long frames);
  void applyGain(long frames);

  Sink& sink_;
  std::shared_ptr<Decoder> decoder_;
  std::vector<std::int16_t> buf_;
  std::int64_t total_ = 0;
  bool loop_ = false;
  bool playing_ = false;
  bool ended_ = false;
  int gain_ = kFullGain;
  std::int64_t startFrame_ = 0;
  std::int64_t handed_ = 0;
};

}  // namespace quill::audio
