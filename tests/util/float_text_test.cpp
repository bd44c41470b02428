#include "util/float_text.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "shortest_digits_reference.hpp"

namespace quill {
namespace {

TEST(FloatText, ShortestDigitsInTheRightNotation) {
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {0.0f, "0.0"},          {-0.0f, "-0.0"},        {0.125f, "0.125"},
      {0.5f, "0.5"},          {1.0f, "1.0"},          {0.1f, "0.1"},
      {12.5f, "12.5"},        {100.0f, "100.0"},      {1234567.0f, "1234567.0"},
      {9999999.0f, "9999999.0"}, {1.0e7f, "1.0e7"},   {1.5e8f, "1.5e8"},
      {0.05f, "5.0e-2"},      {0.0625f, "6.25e-2"},   {0.09999999f, "9.999999e-2"},
      {1.0e-10f, "1.0e-10"},  {-0.5f, "-0.5"},        {-0.05f, "-5.0e-2"},
      {3.1415927f, "3.1415927"}, {0.3f, "0.3"},
  };
  for (const auto& c : cases) EXPECT_EQ(floatText(c.value), c.text) << c.text;
  EXPECT_EQ(floatText(std::numeric_limits<float>::quiet_NaN()), "NaN");
  EXPECT_EQ(floatText(std::numeric_limits<float>::infinity()), "Infinity");
}

// Each value lies exactly halfway between two shortest strings; the upper one
// wins, for the magnitude, whichever of the two has the even last digit.
TEST(FloatText, ExactlyHalfwayTakesTheUpperLastDigit) {
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {287468.125f, "287468.13"},
      {45270.0625f, "45270.063"},
      {-287468.125f, "-287468.13"},
      {-45270.0625f, "-45270.063"},
      {0x1p-12f, "2.4414063e-4"},  // a power of two: the gap below is half the gap above
      {0.0166015625f, "1.6601563e-2"},
      {0.126953125f, "0.12695313"},
      {1.00390625f, "1.0039063"},
      {0.00146484375f, "1.4648438e-3"},  // the upper digit is already the even one
      {16.0234375f, "16.023438"},
  };
  for (const auto& c : cases) EXPECT_EQ(floatText(c.value), c.text) << c.text;
}

TEST(FloatText, ReadsBackAsTheSameFloat) {
  for (float v : {0.083333336f, 0.049999997f, 0.1f, 0.7f, 1.6f, 123.456f, 6.0e-5f}) {
    const std::string text = floatText(v);
    EXPECT_EQ(std::stof(text), v) << text;
  }
}

// The printed text read as 0.digits x 10^point, without leading or trailing
// zeros, whatever the notation.
reference::ShortestDigits decimalOf(std::string_view text) {
  if (text.front() == '-') text.remove_prefix(1);
  const std::size_t e = text.find('e');
  int exponent = 0;
  if (e != std::string_view::npos) std::from_chars(text.data() + e + 1, text.data() + text.size(), exponent);
  const std::string_view mantissa = text.substr(0, e);
  const std::size_t dot = mantissa.find('.');
  reference::ShortestDigits out;
  out.digits = std::string(mantissa.substr(0, dot)) + std::string(mantissa.substr(dot + 1));
  out.point = int(dot) + exponent;
  const std::size_t lead = out.digits.find_first_not_of('0');
  out.digits.erase(0, lead);
  out.point -= int(lead);
  out.digits.erase(out.digits.find_last_not_of('0') + 1);
  return out;
}

struct Sweep {
  int checked = 0;
  int ties = 0;
  int tiesToOdd = 0;  // ties where the upper digit is odd: to_chars alone gets these wrong
  int failures = 0;
};

void check(Sweep& sweep, float value) {
  if (!std::isfinite(value) || value == 0.0f) return;
  const std::string text = floatText(value);
  const reference::ShortestDigits want = reference::shortestDigits(std::fabs(value));
  const reference::ShortestDigits got = decimalOf(text);
  float back = 0.0f;
  const auto read = std::from_chars(text.data(), text.data() + text.size(), back);
  const bool fixed = text.find('e') == std::string::npos;
  const bool ok = got.digits == want.digits && got.point == want.point && read.ptr == text.data() + text.size() &&
                  std::bit_cast<std::uint32_t>(back) == std::bit_cast<std::uint32_t>(value) &&
                  fixed == (want.point >= 0 && want.point <= 7) && (text.front() == '-') == (value < 0.0f);
  ++sweep.checked;
  if (want.tie) {
    ++sweep.ties;
    if ((want.digits.back() - '0') % 2 == 1) ++sweep.tiesToOdd;
  }
  if (!ok && ++sweep.failures <= 10) {
    ADD_FAILURE() << std::hexfloat << value << " printed " << text << ", want 0." << want.digits << "e" << want.point;
  }
}

TEST(FloatText, AgreesWithAnExactShortestNearestReference) {
  Sweep sweep;
  std::mt19937 rng(20240611);
  for (int i = 0; i < 100000; ++i) check(sweep, std::bit_cast<float>(std::uint32_t(rng())));
  // Few significant bits: where the ties are dense.
  for (int m = 1; m < 4096; m += 2) {
    for (int j = -40; j <= 20; ++j) check(sweep, (m % 4 == 1 ? 1.0f : -1.0f) * std::ldexp(float(m), j));
  }
  // Every power of two with its neighbours, where the gaps below and above differ.
  for (int j = -149; j <= 127; ++j) {
    const float p = std::ldexp(1.0f, j);
    for (float v : {p, std::nextafter(p, 0.0f), std::nextafter(p, 2 * p)}) check(sweep, v);
  }
  // Subnormals at both ends and at random, and the top of the range.
  const std::uint32_t minNormal = std::bit_cast<std::uint32_t>(std::numeric_limits<float>::min());
  for (std::uint32_t b = 1; b < 2000; ++b) check(sweep, std::bit_cast<float>(b));
  for (std::uint32_t b = minNormal - 2000; b < minNormal + 2000; ++b) check(sweep, std::bit_cast<float>(b));
  for (int i = 0; i < 2000; ++i) check(sweep, std::bit_cast<float>(std::uint32_t(rng() % minNormal)));
  const std::uint32_t max = std::bit_cast<std::uint32_t>(std::numeric_limits<float>::max());
  for (std::uint32_t b = max - 2000; b <= max; ++b) check(sweep, std::bit_cast<float>(b));

  EXPECT_EQ(sweep.failures, 0) << "of " << sweep.checked;
  // The sweep must hold plenty of both kinds of tie to mean anything.
  EXPECT_GT(sweep.tiesToOdd, 500);
  EXPECT_GT(sweep.ties - sweep.tiesToOdd, 500);
}

}  // namespace
}  // namespace quill
