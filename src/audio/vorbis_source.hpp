#pragma once
// Ogg Vorbis decoding to interleaved 16-bit stereo frames (mono is doubled).
#include <cstdint>
#include <memory>
#include <string>

#include "audio/decoder.hpp"

namespace quill::audio {

class VorbisSource : public Decoder {
 public:
  ~VorbisSource() override;
  VorbisSource(const VorbisSource&) = delete;
  VorbisSource& operator=(const VorbisSource&) = delete;

  // nullptr when the data cannot be opened or is not 44100 Hz mono/stereo;
  // `error` then holds an AudioError code.
  static std::unique_ptr<VorbisSource> openFile(const std::string& path, int& error);
  // Reads exactly the `length` bytes at `data`, which must outlive the source.
  static std::unique_ptr<VorbisSource> openMemory(const void* data, std::uint64_t length, int& error);

  std::int64_t totalFrames() const override { return totalFrames_; }
  long read(std::int16_t* out, long frames) override;
  bool seek(std::int64_t frame) override;

  struct Impl;  // the decoder's state; public only for its C callbacks

 private:
  explicit VorbisSource(std::unique_ptr<Impl> impl);
  static std::unique_ptr<VorbisSource> finishOpen(std::unique_ptr<Impl> impl, int& error);

  std::unique_ptr<Impl> impl_;
  std::int64_t totalFrames_ = 0;
};

}  // namespace quill::audio
