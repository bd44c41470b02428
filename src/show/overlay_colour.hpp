#pragma once
// Colour setters of the show: an RGB triple, or a colour in another model that
// is converted to RGB first. Values go to GL as they are; nothing clamps them.
#include <concepts>

namespace quill::show {

struct Rgb {
  float red;
  float green;
  float blue;
  bool operator==(const Rgb&) const = default;
};

// Hue in degrees (taken modulo 360); saturation, lightness and value in 0..1.
struct HslDegrees {
  float hue;
  float saturation;
  float lightness;
};

struct HsvDegrees {
  float hue;
  float saturation;
  float value;
};

Rgb toRGB(const Rgb& colour);
Rgb toRGB(const HslDegrees& colour);
Rgb toRGB(const HsvDegrees& colour);

template <class C>
concept ColourModel = requires(const C& c) {
  { toRGB(c) } -> std::same_as<Rgb>;
};

void colorRGB(const Rgb& colour);                 // glColor3f(r, g, b)
void colorRGBA(const Rgb& colour, float alpha);   // glColor4f(r, g, b, alpha)

template <ColourModel C>
void colorFromModel(const C& colour) {
  colorRGB(toRGB(colour));
}

template <ColourModel C>
void colorFromModelA(const C& colour, float alpha) {
  colorRGBA(toRGB(colour), alpha);
}

}  // namespace quill::show
