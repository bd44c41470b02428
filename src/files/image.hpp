#pragma once
// Decoding JPEG and PNG images held in memory.
#include <cstdint>
#include <span>
#include <string>
#include <variant>

#include "files/packed.hpp"

namespace quill::files {

// channels 0: as stored; 1..4: converted. Failure: the decoder's reason.
std::variant<std::string, DecodedImage> decodeImage(std::span<const std::uint8_t> bytes,
                                                    int channels);

}  // namespace quill::files
