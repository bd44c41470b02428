/*
 * Turns the recording into parameter events. dumpParamEvents replaces the recording's events
 * inside the play range with the recorded slot changes plus an all-slot snapshot at the range
 * start. storeParamSnapshot replaces only the flagged snapshot at that start. Both filter
 * paramEvents into a kept list and hand it to mergeByTime, which writes the sorted result back.
 */
#include "state/recorder.hpp"

#include <algorithm>
#include <array>
#include <tuple>

#include "state/text/values.hpp"
#include "util/output.hpp"

namespace quill::state {
namespace {

// One flagged event per slot, all at time `from`, in slot order 0 to 7.
ParamEvents snapshotAt(float from, const std::string& name, const std::array<float, slotCount>& v) {
  ParamEvents s;
  for (int i = 0; i < slotCount; ++i) s.push_back({from, true, name, i, v[static_cast<std::size_t>(i)]});
  return s;
}

// Kept events first, then the new ones; equal times keep that order.
void mergeByTime(ParamEvents&& kept, const ParamEvents& added) {
  kept.insert(kept.end(), added.begin(), added.end());
  // A stable sort keeps the added snapshot after recorded changes of the same time; a recorded
  // change at `from` is therefore applied before the snapshot event of its slot, and playback ends
  // on the snapshot value.
  std::stable_sort(kept.begin(), kept.end(),
                   [](const ParamEvent& a, const ParamEvent& b) { return a.time < b.time; });
  paramEvents().write(std::move(kept));
}

}  // namespace

std::string recordedSlotEventsText(const std::vector<RecordedSlotEvent>& events) {
  std::vector<std::tuple<std::int32_t, float, float>> rows;
  rows.reserve(events.size());
  for (const auto& e : events) rows.emplace_back(e.slot, e.time, e.value);
  return text::printText(rows);
}

void dumpParamEvents() {
  const auto recorded = recordedSlotEventsVar().read();
  const std::string name = recordingNameVar().read();
  const auto [from, to] = playRangeVar().read();
  const auto values = recorderSlots().values();  // a copy, taken once
  printLine(recordedSlotEventsText(recorded));

  ParamEvents kept;
  // Events of other names or at `to` or later survive; a NaN time fails `from <= e.time`, so such
  // an event is always kept.
  for (const auto& e : paramEvents().read())
    if (!(e.name == name && from <= e.time && e.time < to)) kept.push_back(e);
  ParamEvents added;
  for (const auto& r : recorded) added.push_back({r.time, false, name, r.slot, r.value});
  const ParamEvents snapshot = snapshotAt(from, name, values);
  added.insert(added.end(), snapshot.begin(), snapshot.end());
  mergeByTime(std::move(kept), added);
}

void storeParamSnapshot() {
  const std::string name = recordingNameVar().read();
  const float from = playRangeVar().read().first;
  const auto values = recorderSlots().values();  // a copy, taken once

  ParamEvents kept;
  // Only flagged events of this name at exactly `from` are dropped, so recorded changes at `from`
  // stay.
  for (const auto& e : paramEvents().read())
    if (!(e.time == from && e.name == name && e.flag)) kept.push_back(e);
  mergeByTime(std::move(kept), snapshotAt(from, name, values));
}

}  // namespace quill::state
