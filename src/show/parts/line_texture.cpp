/*
 * Builds and uploads the one-dimensional line texture, with one RGBA texel per row of the design
 * height. packRowTexel packs each colour to four bytes, laid into a zero-filled buffer either from
 * a list (lineTexels) or from a function of the row centre (lineTexelsFrom). The fill functions
 * bind the texture on unit 1, upload, return to unit 0 and select the program that reads the
 * texture as deform. Binding comes first because the filter and upload calls act on whatever unit
 * 1 has bound.
 */
#include "show/parts/line_texture.hpp"

#include <GL/gl.h>

#include <algorithm>

#include "framework/glext.hpp"
#include "framework/shader.hpp"
#include "framework/viewport.hpp"
#include "show/effects.hpp"
#include "show/support.hpp"
#include "state/cells.hpp"

namespace quill::show {

namespace {

constexpr std::size_t texelBytes = 4;

// A zero or negative height gives no rows. Without this check, a negative int cast to size_t would
// request a huge buffer.
std::size_t rowCount(int h) { return h > 0 ? static_cast<std::size_t>(h) : 0; }

void putTexel(std::vector<std::uint8_t>& bytes, std::size_t i, Vec4 colour) {
  const RowTexel texel = packRowTexel(colour);
  // Texel i starts at byte 4 * i. The buffer holds rows * 4 bytes, so i must stay below rows.
  std::copy(texel.begin(), texel.end(), bytes.begin() + static_cast<std::ptrdiff_t>(i * texelBytes));
}

// Unit 1 active with the line texture bound as its 1D texture: the programs
// read it there (as "deform"), and the filter and upload calls that follow act
// on it.
void bindLineTexture() {
  fw::ext::glActiveTextureARB(GL_TEXTURE1);
  setBinding1D(state::lineTextureVar().read());
}

void uploadLineTexels(const std::vector<std::uint8_t>& bytes, int h) {
  // An empty buffer passes a null pointer, which makes GL allocate the level without supplying
  // data.
  glTexImage1D(GL_TEXTURE_1D, 0, GL_RGBA8, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, bytes.empty() ? nullptr : bytes.data());
  // Unit 0 becomes active again, so later 2D binds reach the unit the passes read as tex.
  fw::ext::glActiveTextureARB(GL_TEXTURE0);
}

}  // namespace

RowTexel packRowTexel(Vec4 colour) {
  const std::uint32_t packed = packColor(colour);
  return {static_cast<std::uint8_t>(packed), static_cast<std::uint8_t>(packed >> 8),
          static_cast<std::uint8_t>(packed >> 16), static_cast<std::uint8_t>(packed >> 24)};
}

std::vector<std::uint8_t> lineTexels(std::span<const Vec4> colours, int h) {
  const std::size_t rows = rowCount(h);
  std::vector<std::uint8_t> bytes(rows * texelBytes, 0);
  // Only the shorter of rows and colours is written. With 3 colours and h = 5, rows 0 to 2 get
  // colours and rows 3 and 4 stay zero.
  const std::size_t n = std::min(rows, colours.size());
  for (std::size_t i = 0; i < n; ++i) putTexel(bytes, i, colours[i]);
  return bytes;
}

std::vector<std::uint8_t> lineTexelsFrom(const std::function<Vec4(float)>& p, int h) {
  const std::size_t rows = rowCount(h);
  std::vector<std::uint8_t> bytes(rows * texelBytes, 0);
  for (std::size_t i = 0; i < rows; ++i)
    putTexel(bytes, i, p((static_cast<float>(i) + 0.5f) / static_cast<float>(h)));
  return bytes;
}

void fillLineTexture(std::span<const Vec4> colours) {
  bindLineTexture();
  setFilter1D({GL_NEAREST, GL_NEAREST});
  const int h = fw::designResolution<int>().height;
  uploadLineTexels(lineTexels(colours, h), h);
  fw::useProgramByName("vhs1");
  fw::ext::glUniform1iARB(fw::uniformLocation("vhs1", "tex"), 0);
  fw::ext::glUniform1iARB(fw::uniformLocation("vhs1", "deform"), 1);
}

void fillLineTextureFn(const std::function<Vec4(float)>& p) {
  bindLineTexture();
  const int h = fw::designResolution<int>().height;
  uploadLineTexels(lineTexelsFrom(p, h), h);
  fw::useProgramByName("videofilter");
  fw::ext::glUniform1iARB(fw::uniformLocation("videofilter", "deform"), 1);
}

}  // namespace quill::show
