#pragma once
// Colours of the lightmap generator: RGB triples, HSL triples with the hue in
// turns, and the colour spaces a cell grid's colours are read in.
namespace quill::lightmaps {

struct Rgb {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  bool operator==(const Rgb&) const = default;
};

// Every channel times k.
Rgb scaled(Rgb c, float k);

// Hue in turns (1.0 is the full circle); saturation and lightness in 0..1.
struct HslTurns {
  float h = 0.0f;
  float s = 0.0f;
  float l = 0.0f;
  bool operator==(const HslTurns&) const = default;
};

// The CSS3 algorithm: saturation and lightness are clamped into [0, 1] first
// (a spark's lightness above 1 gives white), the hue is wrapped into [0, 1).
Rgb hslToRgb(HslTurns c);

// The generator's noise colours, from three noise values a, b, c in [0, 1):
// (fracPart(hueBase + 0.2 (a - 0.5)), 0.4 + 0.6 b, lightnessBase + 0.8 c).
// Hues spread over 0.1 of a turn either side of hueBase.
HslTurns noiseHsl(float hueBase, float lightnessBase, float a, float b, float c);

// A colour space: the colour type a grid holds and its conversion to RGB.
struct RgbSpace {
  using Colour = Rgb;
  static Rgb toRgb(const Rgb& c) { return c; }
};

struct HslSpace {
  using Colour = HslTurns;
  static Rgb toRgb(const HslTurns& c) { return hslToRgb(c); }
};

}  // namespace quill::lightmaps
