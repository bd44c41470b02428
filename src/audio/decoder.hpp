#pragma once
// A music stream decoded to interleaved 16-bit stereo frames at 44100 Hz.
#include <cstdint>

namespace quill::audio {

class Decoder {
 public:
  virtual ~Decoder() = default;
  virtual std::int64_t totalFrames() const = 0;
  // Up to `frames` frames into out (2 samples each); 0 at the end, -1 on a broken stream.
  virtual long read(std::int16_t* out, long frames) = 0;
  virtual bool seek(std::int64_t frame) = 0;
};

}  // namespace quill::audio
