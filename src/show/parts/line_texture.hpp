#pragma once
// The line texture: a one-dimensional RGBA texture with one texel per row of
// the design height, which the "vhs1" program reads through "deform".
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "util/vec.hpp"

namespace quill::show {

using RowTexel = std::array<std::uint8_t, 4>;

// Each component wrapped to its fractional part and scaled to a byte (halves to
// even), x to w in byte order: 1.0 packs as 0, 1.25 as 64, -0.25 as 191.
RowTexel packRowTexel(Vec4 colour);

// The upload's bytes for h rows (none for h <= 0), sized from h: texel i is
// colours[i]; rows past the end of the list stay zero, colours past h are unused.
std::vector<std::uint8_t> lineTexels(std::span<const Vec4> colours, int h);
// Texel i is p((i + 0.5) / h), for every row.
std::vector<std::uint8_t> lineTexelsFrom(const std::function<Vec4(float)>& p, int h);

// Uploads lineTexels(colours, design height) into the texture of
// lineTextureVar on unit 1 with nearest filtering, makes unit 0 active again
// and selects "vhs1" with "tex" = 0 and "deform" = 1.
void fillLineTexture(std::span<const Vec4> colours);
// Uploads lineTexelsFrom(p, design height) with the texture's own filtering,
// then selects "videofilter" and sets its "deform" to 1. Start-up does not
// build that program, so this ends at the uniform lookup.
void fillLineTextureFn(const std::function<Vec4(float)>& p);

}  // namespace quill::show
