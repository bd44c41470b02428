#pragma once
// Bilinear scaling of 8-bit images with interleaved channels, rows packed
// without padding. Destination pixel 0 samples source pixel 0; the mapping
// divides by the destination size.
#include <cstdint>

namespace quill::audio {

// Writes dstWidth * dstHeight * channels bytes; nothing for a size or channel
// count <= 0 or an empty source. The neighbour to the right and below is
// clamped to the last column and row, so a source one pixel wide or high
// reads nothing outside it.
void resampleBilinear(const std::uint8_t* src, int srcWidth, int srcHeight,
                      std::uint8_t* dst, int dstWidth, int dstHeight, int channels);

}  // namespace quill::audio
