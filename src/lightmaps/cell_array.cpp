#include "lightmaps/cell_array.hpp"

#include "state/slot_array.hpp"

namespace quill::lightmaps {

std::size_t cellPosition(const GridBounds& bounds, std::int32_t i, std::int32_t j) {
  if (!bounds.contains(i, j)) throw state::IndexOutOfRangeError("Error in array index");
  return static_cast<std::size_t>((std::int64_t{i} - bounds.lo1) * bounds.count2() + (std::int64_t{j} - bounds.lo2));
}

}  // namespace quill::lightmaps
