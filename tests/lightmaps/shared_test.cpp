/*
 * Checks shared lightmap helpers: rounding floats to int32, the bounds-checked cell array stored
 * row by row, and the unit orthographic matrix.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "lightmaps/cell_array.hpp"
#include "lightmaps/shared.hpp"
#include "state/slot_array.hpp"

namespace quill::lightmaps {
namespace {

TEST(RoundToInt, NearestWithHalvesToEvenAndADefinedResultForEveryFloat) {
  constexpr float inf = std::numeric_limits<float>::infinity();
  constexpr std::int32_t maxInt = std::numeric_limits<std::int32_t>::max();
  constexpr std::int32_t minInt = std::numeric_limits<std::int32_t>::min();
  const struct {
    float x;
    // Halves go to the even neighbour, values beyond int32 saturate at its limits, and NaN gives
    // 0.
    std::int32_t expected;
  } cases[] = {
      {0.5f, 0},   {1.5f, 2},   {2.5f, 2},       {3.5f, 4},       {-0.5f, 0},        {-2.5f, -2},
      {-1.5f, -2}, {2.4999f, 2}, {2.5001f, 3},   {-0.7f, -1},     {1e10f, maxInt},   {-1e10f, minInt},
      {inf, maxInt}, {-inf, minInt}, {std::nanf(""), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(roundToInt(c.x), c.expected) << c.x;
}

TEST(CellArray, StoresRowByRowWithTheFirstIndexSlowest) {
  CellArray<int> a(squareBounds(16), 0);
  a.set(1, 0, 7);
  a.set(15, 15, 9);
  a.set(0, 1, 5);
  // Row-major with 16 columns: (1, 0) sits at 16 and (15, 15) at 255.
  EXPECT_EQ(a.elements()[16], 7);
  EXPECT_EQ(a.elements()[255], 9);
  EXPECT_EQ(a.elements()[1], 5);
  EXPECT_EQ(a.at(1, 0), 7);
}

TEST(CellArray, PositionsCountFromTheLowerBounds) {
  // The fields are low i, low j, high i, high j, all inclusive: rows 5..8 and columns −2..1.
  const GridBounds b{5, -2, 8, 1};  // 4 x 4
  EXPECT_EQ(cellPosition(b, 5, -2), 0u);
  EXPECT_EQ(cellPosition(b, 5, 1), 3u);
  // One row down from the lower corner: (6 − 5) × 4 + 0 = 4.
  EXPECT_EQ(cellPosition(b, 6, -2), 4u);
  EXPECT_EQ(cellPosition(b, 8, 1), 15u);
}

TEST(CellArray, AnIndexOutsideTheBoundsIsAnErrorAndWritesNothing) {
  const struct {
    // The int32 minimum's distance from a lower bound of 0 does not fit in int32.
    std::int32_t i, j;
  } outside[] = {{16, 0}, {0, -1}, {-1, 0}, {0, 16}, {std::numeric_limits<std::int32_t>::min(), 0}};
  for (const auto& c : outside) {
    CellArray<int> a(squareBounds(16), 0);
    try {
      a.set(c.i, c.j, 1);
      ADD_FAILURE() << "no error for (" << c.i << ", " << c.j << ")";
    } catch (const state::IndexOutOfRangeError& e) {
      EXPECT_STREQ(e.what(), "Error in array index");
    }
    EXPECT_THROW(a.at(c.i, c.j), state::IndexOutOfRangeError);
    // A failed set leaves every cell at its initial 0.
    for (int x : a.elements()) EXPECT_EQ(x, 0);
  }
}

TEST(CellArray, BoundsWithLowAboveHighHaveNoCells) {
  CellArray<int> a(GridBounds{3, 0, 2, 9}, 0);
  EXPECT_TRUE(a.elements().empty());
  EXPECT_THROW(a.set(3, 0, 1), state::IndexOutOfRangeError);
}

TEST(CellArray, BoundsTooWideForMemoryAreRefusedBeforeAllocating) {
  constexpr std::int32_t lo = std::numeric_limits<std::int32_t>::min(), hi = std::numeric_limits<std::int32_t>::max();
  // Full int32 ranges on one or both axes must throw InternalError at construction.
  EXPECT_THROW(CellArray<char>(GridBounds{lo, lo, hi, hi}, 0), InternalError);
  EXPECT_THROW(CellArray<char>(GridBounds{0, lo, 1, hi}, 0), InternalError);
}

TEST(UnitOrtho, KeepsXAndYAndNegatesZ) {
  const Vec4 p = unitOrthoMatrix() * Vec4(0.25f, -0.5f, 0.75f, 1.0f);
  // x and y pass through, z flips sign and w stays 1.
  EXPECT_EQ(p, Vec4(0.25f, -0.5f, -0.75f, 1.0f));
}

}  // namespace
}  // namespace quill::lightmaps
