/*
 * Checks scrollIt, which moves colour bands along the unit range by an offset taken modulo 1,
 * clamps each end to 1.0 and keeps input order, splitting a band that passes the wrap point into a
 * piece ending at 1.0 and one starting at 0.0.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lightmaps/scroll.hpp"

namespace quill::lightmaps {
namespace {

const Rgb a{1.0f, 0.0f, 0.0f};
const Rgb b{0.0f, 0.0f, 1.0f};

struct ScrollCase {
  const char* what;
  float offset;
  Bands in;
  Bands out;
};

TEST(ScrollIt, ShiftsWrapsAndSplitsBandsWhoseEndsLieHalfARangeApart) {
  // A band ending exactly at 1.0, or more than half the range wide, also splits, and its second
  // piece may be empty, as the cases show.
  const ScrollCase cases[] = {
      {"no offset", 0.0f, {{0.25f, 0.375f, a}}, {{0.25f, 0.375f, a}}},
      {"crosses the wrap point", 0.75f, {{0.125f, 0.375f, a}}, {{0.875f, 1.0f, a}, {0.0f, 0.125f, a}}},
      {"negative offset, empty second piece", -0.25f, {{0.125f, 0.25f, a}}, {{0.875f, 1.0f, a}, {0.0f, 0.0f, a}}},
      {"ends exactly at 1.0", 0.0f, {{0.5f, 1.0f, a}}, {{0.5f, 1.0f, a}, {0.0f, 0.0f, a}}},
      {"end clamped to 1.0 first", 0.25f, {{0.875f, 1.5f, a}}, {{0.125f, 0.25f, a}}},
      {"wide band split without crossing", 0.0f, {{0.0f, 0.625f, a}}, {{0.0f, 1.0f, a}, {0.0f, 0.625f, a}}},
      {"whole range collapses", 0.5f, {{0.0f, 1.0f, a}}, {{0.5f, 0.5f, a}}},
      {"offset beyond 1 wraps", 2.75f, {{0.125f, 0.375f, a}}, {{0.875f, 1.0f, a}, {0.0f, 0.125f, a}}},
      {"order kept, pieces adjacent",
       0.75f,
       {{0.0f, 0.125f, a}, {0.125f, 0.375f, b}},
       {{0.75f, 0.875f, a}, {0.875f, 1.0f, b}, {0.0f, 0.125f, b}}},
  };
  for (const ScrollCase& c : cases) EXPECT_EQ(scrollIt(c.offset, c.in), c.out) << c.what;
}

TEST(ScrollIt, AnEmptyListIsAFatalError) {
  try {
    // An empty list matches no case and throws instead of returning an empty list.
    scrollIt(0.5f, {});
    FAIL() << "no error";
  } catch (const UnmatchedCaseError& e) {
    EXPECT_EQ(std::string(e.what()), "Lightmaps:(135,0)-(144,15): Non-exhaustive patterns in function scrollIt");
  }
}

}  // namespace
}  // namespace quill::lightmaps
