/*
 * Holds the overflow-checked cell count and the bounds-checked row-major position that GridBounds
 * and CellArray rely on.
 */
#include "lightmaps/cell_array.hpp"

#include <limits>

#include "state/index_error.hpp"

namespace quill::lightmaps {

std::size_t GridBounds::cellCount() const {
  const auto n1 = static_cast<std::uint64_t>(count1());
  const auto n2 = static_cast<std::uint64_t>(count2());
  // Tested before multiplying: a product above 2^32 - 1 is rejected, for example 65536 × 65537.
  if (n1 != 0 && n2 > std::numeric_limits<std::uint32_t>::max() / n1) throw InternalError("cell array too large");
  return static_cast<std::size_t>(n1 * n2);
}

std::size_t cellPosition(const GridBounds& bounds, std::int32_t i, std::int32_t j) {
  if (!bounds.contains(i, j)) throw state::IndexOutOfRangeError("Error in array index");
  // With bounds (2, 5) to (4, 7), count2 is 3, so (3, 6) lands at 1 × 3 + 1 = 4.
  return static_cast<std::size_t>((std::int64_t{i} - bounds.lo1) * bounds.count2() + (std::int64_t{j} - bounds.lo2));
}

}  // namespace quill::lightmaps
