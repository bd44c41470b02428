#pragma once
// A recorded parameter change: at beat `time`, slot `slot` of the parameter
// group `name` takes `value`. The flag marks events of an all-slot snapshot;
// playback ignores it.
#include <cstdint>
#include <memory>
#include <map>
#include <string>
#include <vector>

#include "state/slot_array.hpp"

namespace quill::state {

struct ParamEvent {
  float time = 0.0f;  // beats of scene time
  bool flag = false;
  std::string name;
  std::int32_t slot = 0;
  float value = 0.0f;

  bool operator==(const ParamEvent&) const = default;
};

using ParamEvents = std::vector<ParamEvent>;

// One entry of the parameter map. The array is shared and mutable: storing a
// value changes it in place without touching the map.
struct ParamGroup {
  std::int32_t slotCount = state::slotCount;
  std::shared_ptr<SlotArray> slots;
};

using ParamMap = std::map<std::string, ParamGroup>;

}  // namespace quill::state
