#pragma once
// Two-dimensional arrays indexed by (i, j) pairs within inclusive bounds,
// stored row by row with the first index slowest. Every access tests the
// bounds first: an index outside them is the fatal "Error in array index",
// and nothing is read or written.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "util/errors.hpp"

namespace quill::lightmaps {

// ((lo1, lo2), (hi1, hi2)); lo > hi on either axis gives no cells.
struct GridBounds {
  std::int32_t lo1 = 0;
  std::int32_t lo2 = 0;
  std::int32_t hi1 = -1;
  std::int32_t hi2 = -1;
  bool operator==(const GridBounds&) const = default;

  // The number of values of i and of j (0 for an empty axis).
  std::int64_t count1() const { return hi1 < lo1 ? 0 : std::int64_t{hi1} - lo1 + 1; }
  std::int64_t count2() const { return hi2 < lo2 ? 0 : std::int64_t{hi2} - lo2 + 1; }
  // More than 2^32 cells is an InternalError, before anything is allocated.
  std::size_t cellCount() const;
  bool contains(std::int32_t i, std::int32_t j) const { return lo1 <= i && i <= hi1 && lo2 <= j && j <= hi2; }
};

// The bounds (0, 0) ... (n - 1, n - 1).
constexpr GridBounds squareBounds(std::int32_t n) { return {0, 0, n - 1, n - 1}; }

// The row-major position of (i, j); InternalError "Error in array index"
// outside the bounds.
std::size_t cellPosition(const GridBounds& bounds, std::int32_t i, std::int32_t j);

template <class T>
class CellArray {
 public:
  CellArray(GridBounds bounds, T fill) : bounds_(bounds), cells_(bounds.cellCount(), std::move(fill)) {}

  // The first cellCount() elements, in row-major order; fewer is an internal error.
  CellArray(GridBounds bounds, std::vector<T> elements) : bounds_(bounds), cells_(std::move(elements)) {
    if (cells_.size() < bounds.cellCount()) throw InternalError("cell array built from too few elements");
    cells_.resize(bounds.cellCount());
  }

  const GridBounds& bounds() const { return bounds_; }
  const T& at(std::int32_t i, std::int32_t j) const { return cells_[cellPosition(bounds_, i, j)]; }
  void set(std::int32_t i, std::int32_t j, T value) { cells_[cellPosition(bounds_, i, j)] = std::move(value); }
  // Row-major.
  const std::vector<T>& elements() const { return cells_; }

 private:
  GridBounds bounds_;
  std::vector<T> cells_;
};

}  // namespace quill::lightmaps
