/*
 * Reads RGB pixels back from the window's back buffer or from a texture into tightly packed
 * buffers, flips them to top row first and writes them as PNG. The picture is encoded fully in
 * memory before the file is replaced.
 */
#include "framework/screenshot.hpp"

#include <stb_image_write.h>

#include <algorithm>
#include <cstddef>

#include "files/atomic_file.hpp"
#include "framework/glext.hpp"
#include "framework/texture_image.hpp"
#include "util/errors.hpp"

namespace quill::fw {
namespace {

// The rows of a packed buffer in reverse order.
std::vector<unsigned char> reversedRows(const std::vector<unsigned char>& pixels, std::size_t rowBytes) {
  std::vector<unsigned char> out(pixels.size());
  if (rowBytes == 0) return out;
  // Rows come from integer division. A 2x2 picture has rowBytes 6 and 12 bytes, so rows is 2 and
  // source row 1 becomes output row 0; bytes past the last whole row stay zero.
  const std::size_t rows = pixels.size() / rowBytes;
  for (std::size_t y = 0; y < rows; ++y)
    std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(rowBytes * (rows - 1 - y)), rowBytes,
                out.begin() + static_cast<std::ptrdiff_t>(rowBytes * y));
  return out;
}

std::size_t rgbRowBytes(int width) { return static_cast<std::size_t>(width) * 3; }

}  // namespace

std::vector<unsigned char> readWindowPixels(int width, int height) {
  ext::glBindFramebufferEXT(GL_FRAMEBUFFER_EXT, 0);
  glReadBuffer(GL_BACK);
  // Alignment 1 keeps rows unpadded: width 5 gives 15 bytes per row rather than 16, which both the
  // buffer size and reversedRows assume.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  std::vector<unsigned char> bottomUp(checkedImageBytes(width, height, 3));
  glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
  return reversedRows(bottomUp, rgbRowBytes(width));
}

std::vector<unsigned char> readTexturePixels(GLuint texture, int width, int height) {
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  std::vector<unsigned char> bottomUp(checkedImageBytes(width, height, 3));
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
  return reversedRows(bottomUp, rgbRowBytes(width));
}

void savePng(const std::string& path, int width, int height, const std::vector<unsigned char>& rgb) {
  std::string encoded;
  auto append = [](void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
  };
  // The stride width * 3 matches the tight packing. stb calls append with successive chunks, and
  // replaceFile runs only after the whole encoding succeeded.
  if (stbi_write_png_to_func(append, &encoded, width, height, 3, rgb.data(), width * 3) == 0) {
    throw IoError("cannot write " + path + ": the picture could not be encoded as PNG");
  }
  files::replaceFile(path, encoded);
}

}  // namespace quill::fw
