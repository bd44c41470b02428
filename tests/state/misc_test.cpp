/*
 * Checks the small numeric and sequence helpers against tables of cases, each traced by its
 * inputs. They cover clamping and saturation with NaN and reversed ranges, fractional parts, lazy
 * grouping of a sequence into fixed-size arrays that fails only on reaching a leftover,
 * flattening, open-interval overlap, pair and key helpers, and a UTC time-stamp suffix. The
 * time-stamp test changes TZ for the whole process and restores it before its remaining checks.
 */
#include "../common/numbers.hpp"
#include "state/misc.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <ranges>
#include <vector>

namespace quill::state {
namespace {

using test::nanF;

// The expected values fit raising x to lo first and then lowering it to hi. For (2,1) and 5,
// raising keeps 5 and lowering gives 1. A NaN x becomes lo after the first step.
TEST(Clamp, TwoOrderedTestsFixNanAndReversedRanges) {
  const struct {
    float lo, hi, x, want;
  } cases[] = {
      {0, 1, 1.5f, 1},     {0, 1, -2, 0},      {0, 1, 0.25f, 0.25f},
      {0, 1, 0, 0},        {0, 1, 1, 1},       {2, 1, 5, 1},  // lo > hi: hi
      {2, 1, 1.5f, 1},     {2, 1, -7, 1},      {0, 1, nanF, 0},  // NaN: min(hi, lo)
      {3, 1, nanF, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "(" << c.lo << "," << c.hi << ") " << c.x);
    EXPECT_EQ(clamp({c.lo, c.hi}, c.x), c.want);
    // The same table runs through the double instantiation.
    EXPECT_EQ(clamp<double>({c.lo, c.hi}, c.x), static_cast<double>(c.want));
  }
  // A reversed int range also gives hi.
  EXPECT_EQ(clamp<int>({2, 1}, 0), 1);
}

// saturate maps NaN to 0, the bottom of [0,1], and saturateSigned maps it to -1, the bottom of
// [-1,1].
TEST(Clamp, SaturateAndSignedForms) {
  const struct {
    float x, sat, satSigned;
  } cases[] = {
      {nanF, 0, -1}, {-3, 0, -1}, {-0.5f, 0, -0.5f}, {0.999f, 0.999f, 0.999f},
      {1.0f, 1, 1},  {7, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    EXPECT_EQ(saturate(c.x), c.sat);
    EXPECT_EQ(saturate(static_cast<double>(c.x)), static_cast<double>(c.sat));
    EXPECT_EQ(saturateSigned(c.x), c.satSigned);
  }
  // toSignedRange fits 2x - 1: 0 goes to -1, 0.5 to 0 and 1 to 1.
  EXPECT_EQ(toSignedRange(0.0f), -1.0f);
  EXPECT_EQ(toSignedRange(0.5f), 0.0f);
  EXPECT_EQ(toSignedRange(1.0f), 1.0f);
}

// The expected values are x - floor(x), so -1.75 - (-2) gives 0.25.
TEST(FracPart, FloorsTowardMinusInfinity) {
  const struct {
    float x, want;
  } cases[] = {
      {2.75f, 0.75f}, {-0.25f, 0.75f}, {-1.75f, 0.25f}, {3.0f, 0.0f},
      {-3.0f, 0.0f},  {0.25f, 0.25f},  {1.75f, 0.75f},  {-1e-9f, 1.0f},  // rounds up to 1
      {16777216.0f, 0.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    EXPECT_EQ(fracPart(c.x), c.want);
  }
  EXPECT_EQ(fracPart(-0.25), 0.75);
  EXPECT_LT(fracPart(-1e-9), 1.0);  // a double keeps the difference
}

// collectGroups gathers the lazy groups into arrays in input order; an empty input yields no
// groups for either size.
TEST(Grouping, CompleteGroupsInOrder) {
  const std::vector<int> four{1, 2, 3, 4};
  EXPECT_EQ(collectGroups(struct2(four)), (std::vector<std::array<int, 2>>{{1, 2}, {3, 4}}));
  const std::vector<int> none;
  EXPECT_TRUE(collectGroups(struct2(none)).empty());
  EXPECT_TRUE(collectGroups(struct3(none)).empty());
  const std::vector<int> six{1, 2, 3, 4, 5, 6};
  EXPECT_EQ(collectGroups(struct3(six)),
            (std::vector<std::array<int, 3>>{{1, 2, 3}, {4, 5, 6}}));
  EXPECT_EQ(collectGroups(struct3(std::vector<int>{7, 8, 9})),
            (std::vector<std::array<int, 3>>{{7, 8, 9}}));
}

// The complete groups come first; the leftover fails only when reached.
TEST(Grouping, IncompleteGroupFailsAfterTheCompleteOnes) {
  // length and n decide how many complete groups come out before the leftover throws; for example,
  // 9 values in fours give 2 groups and 1 leftover. The exception text is compared exactly.
  const struct {
    int n;
    std::size_t length;
    std::size_t completeGroups;
    const char* message;
  } cases[] = {
      {2, 3, 1, "Misc:(98,0)-(99,14): Non-exhaustive patterns in function struct2"},
      {3, 4, 1, "Misc:(101,0)-(102,14): Non-exhaustive patterns in function struct3"},
      {3, 2, 0, "Misc:(101,0)-(102,14): Non-exhaustive patterns in function struct3"},
      {4, 7, 1, "Misc:(104,0)-(105,14): Non-exhaustive patterns in function struct4"},
      {4, 9, 2, "Misc:(104,0)-(105,14): Non-exhaustive patterns in function struct4"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "struct" << c.n << " of " << c.length);
    std::vector<int> values(c.length);
    for (std::size_t i = 0; i < c.length; ++i) values[i] = static_cast<int>(i);
    std::vector<int> seen;
    // walk copies each group's values into seen before the next group is made, so seen keeps what
    // was delivered before the throw.
    auto walk = [&](auto groups) {
      for (const auto& g : groups) seen.insert(seen.end(), g.begin(), g.end());
    };
    try {
      if (c.n == 2) walk(struct2(values));
      if (c.n == 3) walk(struct3(values));
      if (c.n == 4) walk(struct4(values));
      // Reached only when no grouping threw.
      ADD_FAILURE() << "no failure";
    } catch (const UnmatchedCaseError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
    // seen must hold exactly the complete groups' values; since values[i] == i, the next check
    // proves they came in order with none skipped.
    EXPECT_EQ(seen.size(), c.completeGroups * static_cast<std::size_t>(c.n));
    for (std::size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i], static_cast<int>(i));
  }
  // Collecting eagerly throws as well when a leftover remains.
  EXPECT_THROW(collectGroups(struct4(std::vector<int>(7))), UnmatchedCaseError);
}

TEST(Grouping, StoppingEarlyNeverSeesTheFailureAndEndlessSourcesWork) {
  const std::vector<int> seven{1, 2, 3, 4, 5, 6, 7};
  auto groups = struct4(seven);
  auto it = groups.begin();
  EXPECT_EQ(*it, (std::array<int, 4>{1, 2, 3, 4}));
  EXPECT_EQ(*it, (std::array<int, 4>{1, 2, 3, 4}));  // a second look does not consume

  // An endless iota source works because groups are made one at a time, and the break stops before
  // any further group is asked for.
  auto endless = struct3(std::views::iota(10));
  std::vector<std::array<int, 3>> firstTwo;
  for (const auto& g : endless) {
    firstTwo.push_back(g);
    if (firstTwo.size() == 2) break;
  }
  EXPECT_EQ(firstTwo, (std::vector<std::array<int, 3>>{{10, 11, 12}, {13, 14, 15}}));
}

// unstruct3 undoes struct3, so six floats that are grouped and then flattened come back equal.
TEST(Grouping, Unstruct3Flattens) {
  EXPECT_EQ(unstruct3(std::vector<std::array<int, 3>>{{1, 2, 3}, {4, 5, 6}}),
            (std::vector<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_TRUE(unstruct3(std::vector<std::array<float, 3>>{}).empty());
  const std::vector<float> flat{0.5f, 1, 2, 3, 4, 5};
  EXPECT_EQ(unstruct3(collectGroups(struct3(flat))), flat);
}

// Touching at an endpoint is not overlap, while containment is, and intervalsDisjoint gives the
// negation in each case.
TEST(Intervals, TouchingIsDisjoint) {
  const struct {
    std::pair<float, float> a, b;
    bool overlap;
  } cases[] = {
      {{0, 2}, {1, 3}, true},  {{0, 1}, {1, 2}, false}, {{1, 2}, {0, 1}, false},
      {{1, 2}, {0, 3}, true},  {{0, 1}, {2, 3}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(intervalsOverlap(c.a, c.b), c.overlap);
    EXPECT_EQ(intervalsDisjoint(c.a, c.b), !c.overlap);
  }
}

// mapPair applies its first function to the first element and its second to the second; equating
// compares keys, and 1 and 4 both give 1 under % 3.
TEST(SmallHelpers, PairsKeysAndSquares) {
  EXPECT_EQ(swapPair(std::pair{1, 2.5}), (std::pair{2.5, 1}));
  EXPECT_EQ(mapPair([](int a) { return a + 1; }, [](int b) { return b * 10; }, std::pair{1, 2}),
            (std::pair{2, 20}));
  EXPECT_TRUE(equating([](int v) { return v % 3; }, 1, 4));
  EXPECT_FALSE(equating([](int v) { return v % 3; }, 1, 5));
  EXPECT_EQ(sqr(-3), 9);
  EXPECT_EQ(sqr(1.5f), 2.25f);
}

TEST(TimeStamp, FormatsInUtcWhateverTheLocalZone) {
  // 2009-03-14 15:09:26.7 UTC
  const auto when = std::chrono::system_clock::time_point{} + std::chrono::seconds{1237043366} +
                    std::chrono::milliseconds{700};
  // The current TZ is saved, or noted as absent, so it can be restored or unset afterwards. EXPECT
  // rather than ASSERT lets the restore run even when the check fails.
  const char* old = std::getenv("TZ");
  const std::string saved = old ? old : "";
  // A zone far from UTC makes any use of local time show in the digits; tzset makes the C library
  // pick up the change.
  setenv("TZ", "Pacific/Auckland", 1);
  tzset();
  // The stamp keeps whole seconds and drops the 700 milliseconds.
  EXPECT_EQ(timeStampSuffixAt(when), "_-_2009_03_14_-_15_09_26");
  if (old) setenv("TZ", saved.c_str(), 1); else unsetenv("TZ");
  tzset();

  const auto epoch = std::chrono::system_clock::time_point{};
  EXPECT_EQ(timeStampSuffixAt(epoch), "_-_1970_01_01_-_00_00_00");
  // Half a second before the epoch formats as the previous second, so time rounds down, not toward
  // zero.
  EXPECT_EQ(timeStampSuffixAt(epoch - std::chrono::milliseconds{500}),
            "_-_1969_12_31_-_23_59_59");
  // The stamp for the current time has the same fixed width as any other stamp.
  EXPECT_EQ(timeStampSuffix().size(), std::string("_-_2009_03_14_-_15_09_26").size());
}

}  // namespace
}  // namespace quill::state
