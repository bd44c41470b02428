/*
 * Decodes an in-memory image with stb_image into a DecodedImage, or returns a failure text in its
 * place. The channel count and the input size are checked before stb_image sees them. The
 * decoder's pixel buffer is held by a unique_ptr and copied into the result's vector.
 */
#include "files/image.hpp"

#include <stb_image.h>

#include <limits>
#include <memory>

namespace quill::files {

std::variant<std::string, DecodedImage> decodeImage(std::span<const std::uint8_t> bytes,
                                                    int channels) {
  if (channels < 0 || channels > 4) return std::string("unsupported channel count");
  // stb_image takes the length as an int, so a longer span could not be passed without truncating
  // it.
  if (bytes.size() > std::size_t(std::numeric_limits<int>::max())) {
    return std::string("image too large");
  }
  int w = 0, h = 0, stored = 0;
  // Freed however the copy below ends, a failed allocation included.
  const std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> pixels(
      stbi_load_from_memory(bytes.data(), int(bytes.size()), &w, &h, &stored, channels), &stbi_image_free);
  if (!pixels) {
    const char* reason = stbi_failure_reason();
    return std::string(reason != nullptr ? reason : "image decoding failed");
  }
  // Width times height times channels sizes the copy below, so a zero or negative dimension is
  // refused first.
  if (w <= 0 || h <= 0) return std::string("empty image");
  DecodedImage image;
  image.width = w;
  image.height = h;
  // With channels 0 the stored count is used. Otherwise the decoder has already converted to the
  // count asked for.
  image.channels = channels == 0 ? stored : channels;
  // For a 3x2 image with 4 channels, this copies 3*2*4 = 24 bytes. The size_t casts keep the
  // product from overflowing int.
  image.pixels.assign(pixels.get(),
                      pixels.get() + std::size_t(w) * std::size_t(h) * std::size_t(image.channels));
  return image;
}

}  // namespace quill::files
