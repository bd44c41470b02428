#pragma once
// Colour bands on the unit range, coloured from the float noise table. The
// band sequences are endless (each band starts where the last one ended, the
// widths are positive); every user cuts them with startsBeforeOne.
#include <array>
#include <cstdint>
#include <limits>
#include <ranges>
#include <string>
#include <utility>
#include <vector>

#include "lightmaps/colour.hpp"
#include "lightmaps/lazy_seq.hpp"
#include "lightmaps/shared.hpp"
#include "util/errors.hpp"

namespace quill::lightmaps {

struct ColorBand {
  float start = 0.0f;
  float end = 0.0f;
  Rgb colour;
  bool operator==(const ColorBand&) const = default;
};

using Bands = std::vector<ColorBand>;

// v[n], v[n + 1], ...: the noise table from index n (wrapping modulo 65536),
// read as the consumer walks; it ends after the element for index 2^31 - 1.
inline auto noiseFloatsFrom(std::int32_t n) {
  constexpr std::int64_t pastLast = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
  return std::views::iota(std::int64_t{n}, pastLast) | std::views::transform(noiseValue);
}

// A band's width and colour, before it has a place.
struct BandWidth {
  float width = 0.0f;
  Rgb colour;
};

// ((e, e + w), c) with e the end of the previous band.
ColorBand nextBand(const ColorBand& previous, const BandWidth& next);

// The bands laid end to end from 0.0, one per input element, made as the
// consumer walks.
template <std::ranges::input_range R>
LazySeq<ColorBand> bandsFromWidths(R&& widths) {
  // The seed band: only its end, 0.0, is read.
  auto lay = [last = ColorBand{}](const BandWidth& w) mutable { return last = nextBand(last, w); };
  return lazyWalk(std::forward<R>(widths), std::move(lay), [](std::size_t) {});
}

// The constants of a noise band sequence. Band k, from the noise quadruple
// (a, b, c, d) = v[4k + 1] ... v[4k + 4], has the width widthBase +
// widthScale * a and the HSL colour (fracPart(hueBase + 0.2 (b - 0.5)),
// 0.6 + 0.4 c, lightnessScale * d).
struct BandStyle {
  float widthBase;
  float widthScale;
  float hueBase;
  float lightnessScale;
};
LazySeq<ColorBand> noiseBands(const BandStyle& style);

// Cyan to blue bands 0.007 to 0.037 wide, and red to yellow bands 0.01 to
// 0.06 wide, both from the noise quadruples at index 1.
const LazySeq<ColorBand>& coolBands();
const LazySeq<ColorBand>& warmBands();

// start < 1.0 (false for NaN).
bool startsBeforeOne(const ColorBand& band);

// The prefix of bands that start below 1.0; the last may end beyond it.
template <std::ranges::input_range R>
Bands visibleBands(R&& bands) {
  return takeWhileToVector(std::forward<R>(bands), startsBeforeOne);
}

// The failures of scaleOddBands walked past the end of a finite input:
// at an even position (nothing left after an odd band, or empty) and at an
// odd one.
std::string flipEndMessage();
std::string flopEndMessage();

// Bands 0, 2, 4, ... unchanged, bands 1, 3, 5, ... with the colour times k,
// made as the consumer walks. Meant for endless inputs: asking for a band
// past the end of a finite input fails with the flip or flop text.
template <std::ranges::input_range R>
LazySeq<ColorBand> scaleOddBands(float k, R&& bands) {
  auto scale = [k, odd = false](ColorBand band) mutable {
    if (odd) band.colour = scaled(band.colour, k);
    odd = !odd;
    return band;
  };
  auto atEnd = [](std::size_t made) {
    throw UnmatchedCaseError(made % 2 == 0 ? flipEndMessage() : flopEndMessage());
  };
  return lazyWalk(std::forward<R>(bands), std::move(scale), atEnd);
}

// The visible prefix of source(), plain or with every second band's colour
// times oddScale, each cut on first use and kept for the run.
template <const LazySeq<ColorBand>& (*source)(), float oddScale>
const Bands& visibleBandsOnce(bool scaleOdd) {
  if (scaleOdd) {
    static const Bands scaled = visibleBands(scaleOddBands(oddScale, source()));
    return scaled;
  }
  static const Bands plain = visibleBands(source());
  return plain;
}

// The noise quadruples from index 53 (v[53 + 4k] ... v[56 + 4k]), shared.
const LazySeq<std::array<float, 4>>& noiseQuadsFrom53();

}  // namespace quill::lightmaps
