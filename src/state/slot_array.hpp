#pragma once
// A fixed array of eight float slots, indices 0..7. Every index is checked
// before anything is read or stored: an index outside the bounds is a fatal
// error that names the index and the bounds.
#include <array>
#include <cstdint>

#include "state/index_error.hpp"

namespace quill::state {

inline constexpr std::int32_t slotCount = 8;

// Throws IndexOutOfRangeError unless 0 <= index <= 7.
void checkSlotIndex(std::int32_t index);

class SlotArray {
 public:
  float at(std::int32_t index) const {
    checkSlotIndex(index);
    return values_[static_cast<std::size_t>(index)];
  }
  void set(std::int32_t index, float value) {
    checkSlotIndex(index);
    values_[static_cast<std::size_t>(index)] = value;
  }
  const std::array<float, slotCount>& values() const { return values_; }

 private:
  std::array<float, slotCount> values_{};
};

}  // namespace quill::state
