#pragma once
// Decoded images: 8-bit interleaved pixels as the image decoder delivers them,
// plus the power-of-two scaling the texture upload needs on old hardware.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <variant>

#include "files/image.hpp"
#include "files/packed.hpp"

namespace quill::fw {

// Decoded pixels: top row first, rows packed (unpack alignment 1).
using DecodedImage = files::DecodedImage;

// What the decoder made of a member: its failure reason or the image.
using DecodeOutcome = std::variant<std::string, DecodedImage>;

// Decodes a JPEG or PNG held in memory: channels 0 keeps the stored count,
// 1 to 4 converts.
using files::decodeImage;

// Bytes of a width x height x channels buffer; throws when that does not fit
// in 32 bits (GL takes sizes as 32-bit integers, and so does our arithmetic).
std::size_t checkedImageBytes(std::int64_t width, std::int64_t height, std::int64_t channels);

// The smallest power of two not less than n (n >= 1, n <= 2^30).
std::int32_t nextPowerOfTwo(std::int32_t n);

// Bilinear resampling with pixel centres aligned, channel by channel:
// destination pixel i samples the source at (i + 0.5) * old / new - 0.5,
// clamped to the edge pixels, rounded to the nearest byte. The result has
// packed rows. (audio::resampleBilinear maps pixel 0 onto pixel 0 instead.)
DecodedImage resampleCentreAligned(const DecodedImage& source, std::int32_t newWidth, std::int32_t newHeight);

// The buffer the upload sends: the image itself, or its power-of-two scaling.
DecodedImage powerOfTwoImage(const DecodedImage& image);

}  // namespace quill::fw
