/*
 * Rejects slot indices outside 0..7; index 8 throws "index (8) out of range ((0,7))".
 */
#include "state/slot_array.hpp"

#include <string>

namespace quill::state {

void checkSlotIndex(std::int32_t index) {
  if (index >= 0 && index < slotCount) return;
  throw IndexOutOfRangeError("index (" + std::to_string(index) + ") out of range ((0," +
                             std::to_string(slotCount - 1) + "))");
}

}  // namespace quill::state
