#include "state/params.hpp"

#include <memory>

#include "audio/binding.hpp"
#include "audio/clock.hpp"
#include "audio/timebase.hpp"
#include "util/float_to_int.hpp"

namespace quill::state {

void applyParamEvent(const std::string& name, std::int32_t slot, float value) {
  std::shared_ptr<SlotArray> slots = paramMap().with([&](const ParamMap& m) {
    auto it = m.find(name);
    return it == m.end() ? nullptr : it->second.slots;
  });
  if (slots) {
    slots->set(slot, value);
    return;
  }
  auto fresh = std::make_shared<SlotArray>();
  fresh->set(slot, value);  // checks the slot before the map changes
  paramMap().modify([&](ParamMap&& m) {
    m.insert_or_assign(name, ParamGroup{slotCount, fresh});
    return std::move(m);
  });
}

namespace {

// Applies the due front events and then drops them from the list; if an event
// fails, the list is left as it was.
void applyDueEvents(ParamEvents& events, float beat) {
  std::size_t due = 0;
  // `<=` is false for a NaN time, so such an event waits for ever.
  while (due < events.size() && events[due].time <= beat) {
    const ParamEvent& e = events[due];
    applyParamEvent(e.name, e.slot, e.value);
    ++due;
  }
  events.erase(events.begin(), events.begin() + static_cast<std::ptrdiff_t>(due));
}

}  // namespace

ParamEvents applyParamEventsUpTo(ParamEvents events, float beat) {
  applyDueEvents(events, beat);
  return events;
}

void stepParamPlayback() {
  const float beat = audio::clockBeat();
  pendingParamEvents().modify([&](ParamEvents&& pending) {
    applyDueEvents(pending, beat);
    return std::move(pending);
  });
}

void resetParamPlayback(float from, float to) {
  paramMap().write(ParamMap{});
  for (std::int32_t i = 0; i < slotCount; ++i) paramSlots().set(i, 0.0f);
  pendingParamEvents().write(paramEvents().read());
  playRangeVar().write(PlayRange{from, to});
  pendingParamEvents().modify([&](ParamEvents&& pending) {
    applyDueEvents(pending, from);
    return std::move(pending);
  });
}

void resetParamPlayback(PlayRange range) { resetParamPlayback(range.first, range.second); }

float beatToMs(float beat) { return audio::sceneMsOfBeat(beat); }

float msToBeat(float ms) { return audio::beatOfSceneMs(ms); }

void seekMusicToBeat(float beat) {
  audio::audioSeekMs(roundHalfEvenToInt32(beatToMs(beat)));
}

namespace detail {
void pauseMusic() { audio::audioPause(); }
void resumeMusic() { audio::audioPlay(); }
}  // namespace detail

}  // namespace quill::state
