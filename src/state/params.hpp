#pragma once
// Parameter playback: recorded events set slots of named parameter groups as
// the music reaches their beats, plus the music transport helpers built on
// beats.
#include <string>
#include <type_traits>
#include <utility>

#include "state/cells.hpp"
#include "state/param_event.hpp"

namespace quill::state {

// Stores value in slot of the group `name`, creating the group (eight slots
// at 0.0) on its first event. A slot outside 0..7 throws IndexOutOfRangeError
// before anything is stored or created.
void applyParamEvent(const std::string& name, std::int32_t slot, float value);

// Applies the front events whose time is <= beat, in list order, and returns
// the rest. Stops at the first event that is not due (a NaN time is never due)
// without looking further back.
ParamEvents applyParamEventsUpTo(ParamEvents events, float beat);

// One playback step at the beat of the current music time.
void stepParamPlayback();

// Restarts playback: empties the parameter map, zeroes the slots, makes every
// recorded event pending again, stores the play range and applies the events
// due at `from`. `to` is only stored.
void resetParamPlayback(float from, float to);
void resetParamPlayback(PlayRange range);

// Scene-time milliseconds of a beat at 140 per minute: b * 60 / 140 * 1000.
float beatToMs(float beat);
// x * 140 / 60000, with no lead-in subtracted.
float msToBeat(float ms);
// Seeks the music to beatToMs(beat), rounded to the nearest whole ms with
// halves to even.
void seekMusicToBeat(float beat);

namespace detail {
void pauseMusic();
void resumeMusic();
}  // namespace detail

// Runs the action with the music paused when it is considered playing, and
// returns its result. The music is resumed only when the action returns; one
// that throws leaves it paused.
template <class F>
std::invoke_result_t<F> withMusicPaused(F&& action) {
  using R = std::invoke_result_t<F>;
  if (!musicPlayingVar().read()) return std::forward<F>(action)();
  detail::pauseMusic();
  if constexpr (std::is_void_v<R>) {
    std::forward<F>(action)();
    detail::resumeMusic();
  } else {
    R result = std::forward<F>(action)();
    detail::resumeMusic();
    return result;
  }
}

}  // namespace quill::state
