#pragma once
// Helpers shared by the text-form tests: whether a whole text reads, a round
// trip through the text, edits of a printed text, and generated values.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <random>
#include <string>

#include "state/text/text_form.hpp"

namespace quill::test {

template <class T>
bool reads(const std::string& text) {
  try {
    text::readWholeText<T>(text);
    return true;
  } catch (const text::ParseFailure&) {
    return false;
  }
}

// The text of a value at a precedence.
template <class T>
std::string at(const T& v, int prec) {
  std::string out;
  text::formatText(out, v, prec);
  return out;
}

inline std::uint32_t bits(float f) { return std::bit_cast<std::uint32_t>(f); }

// Prints at the precedence given, reads back at the same precedence, and
// prints again.
template <class T>
T throughText(const T& value, int prec, std::string* printed = nullptr) {
  std::string text;
  text::formatText(text, value, prec);
  T back{};
  text::readWhole(text, [&](text::Reader& in) { text::parseText(in, prec, back); });
  std::string again;
  text::formatText(again, back, prec);
  EXPECT_EQ(again, text);
  if (printed) *printed = text;
  return back;
}

// Replaces the first occurrence of `from` in `s`.
inline std::string edited(std::string s, const std::string& from, const std::string& to) {
  const auto at = s.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) s.replace(at, from.size(), to);
  return s;
}

// Values from a fixed seed.
class RandomValues {
 public:
  // Finite floats, weighted toward the edges of the format.
  float finiteFloat() {
    static const float specials[] = {0.0f, -0.0f, std::numeric_limits<float>::denorm_min(),
                                     -std::numeric_limits<float>::denorm_min(),
                                     std::numeric_limits<float>::min(), 1.1754942e-38f,
                                     std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
                                     0.1f, 0.099999994f, 9999999.0f, 1.0e7f, -0.65f, 16777217.0f};
    switch (rng_() % 4) {
      case 0: return specials[rng_() % std::size(specials)];
      case 1: return float(std::int32_t(rng_() % 2001) - 1000) / 8.0f;
      default:
        for (;;) {
          const float f = std::bit_cast<float>(std::uint32_t(rng_()));
          if (std::isfinite(f)) return f;
        }
    }
  }

  // Byte strings, rich in the characters that need care when escaped.
  std::string bytes() {
    static const char tricky[] = {'"', '\\', '&', 'H', '0', '9', '\x0e', '\x7f', ' ', '\''};
    std::string s(rng_() % 24, '\0');
    for (char& c : s) c = rng_() % 2 ? char(rng_() % 256) : tricky[rng_() % std::size(tricky)];
    return s;
  }

  bool flag() { return rng_() % 2 == 0; }

  std::uint32_t next() { return std::uint32_t(rng_()); }

 private:
  std::mt19937 rng_{1234567};
};

}  // namespace quill::test
