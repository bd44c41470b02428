/*
 * Builds the endless band sequences coloured from the noise table. noiseBands groups the noise
 * floats from index 1 into quadruples, styledBand turns each quadruple into a width and a colour
 * by the BandStyle formula, and bandsFromWidths lays the bands end to end. coolBands, warmBands
 * and noiseQuadsFrom53 each keep one shared sequence as a function-local static, built on the
 * first call.
 */
#include "lightmaps/bands.hpp"

#include "state/grouping.hpp"
#include "state/misc.hpp"

namespace quill::lightmaps {
namespace {

BandWidth styledBand(const BandStyle& style, const std::array<float, 4>& q) {
  const auto [a, b, c, d] = q;
  // For example, hueBase 0.6 with b = 1 gives a hue of 0.6 + 0.2 × 0.5 = 0.7.
  const float hue = state::fracPart(style.hueBase + 0.2f * (b - 0.5f));
  return {style.widthBase + style.widthScale * a, hslToRgb({hue, 0.6f + 0.4f * c, style.lightnessScale * d})};
}

}  // namespace

LazySeq<ColorBand> noiseBands(const BandStyle& style) {
  return bandsFromWidths(state::struct4(noiseFloatsFrom(1)) |
                         std::views::transform([style](const std::array<float, 4>& q) { return styledBand(style, q); }));
}

ColorBand nextBand(const ColorBand& previous, const BandWidth& next) {
  // Each band starts exactly where the previous one ends, so the bands never overlap or leave
  // gaps.
  return {previous.end, previous.end + next.width, next.colour};
}

const LazySeq<ColorBand>& coolBands() {
  static const LazySeq<ColorBand> bands = noiseBands({0.007f, 0.03f, 0.6f, 0.8f});
  return bands;
}

const LazySeq<ColorBand>& warmBands() {
  static const LazySeq<ColorBand> bands = noiseBands({0.01f, 0.05f, 0.1f, 0.8f});
  return bands;
}

bool startsBeforeOne(const ColorBand& band) { return band.start < 1.0f; }

std::string flipEndMessage() { return "Lightmaps:131:2-30: Non-exhaustive patterns in function flip"; }
std::string flopEndMessage() { return "Lightmaps:132:2-79: Non-exhaustive patterns in function flop"; }

const LazySeq<std::array<float, 4>>& noiseQuadsFrom53() {
  // memoised keeps the quadruples already produced, so every user of this shared sequence sees the
  // same values.
  static const LazySeq<std::array<float, 4>> quads = memoised(state::struct4(noiseFloatsFrom(53)));
  return quads;
}

}  // namespace quill::lightmaps
