#include "util/float_text.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>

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

TEST(FloatText, ReadsBackAsTheSameFloat) {
  for (float v : {0.083333336f, 0.049999997f, 0.1f, 0.7f, 1.6f, 123.456f, 6.0e-5f}) {
    const std::string text = floatText(v);
    EXPECT_EQ(std::stof(text), v) << text;
  }
}

}  // namespace
}  // namespace quill
