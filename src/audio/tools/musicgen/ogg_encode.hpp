#pragma once
// Ogg Vorbis encoding of interleaved 16-bit PCM (vorbisenc, variable bit rate).
#include <cstdint>
#include <vector>

namespace quill::audio {

// An empty result when the encoder refuses the parameters. The same input
// always gives the same bytes.
std::vector<std::uint8_t> encodeOggVorbis(const std::vector<std::int16_t>& samples, int channels, int rate,
                                          float quality);

}  // namespace quill::audio
