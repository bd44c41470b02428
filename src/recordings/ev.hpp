#pragma once
// One recorded controller change and the track it belongs to.
#include <compare>
#include <span>

namespace quill::rec {

// A controller change: scene time in ms (whole numbers in all recorded data)
// and the 7-bit controller value k scaled to k / 127.
struct Ev {
  float ev_time;
  float ev_value;

  // Events are told apart and ordered by time alone.
  friend constexpr bool operator==(const Ev& a, const Ev& b) { return a.ev_time == b.ev_time; }
  friend constexpr std::partial_ordering operator<=>(const Ev& a, const Ev& b) {
    return a.ev_time <=> b.ev_time;
  }
};

// The time-ordered events of one controller, or a tail of them. Views into
// the compiled-in data: tracks are shared, never copied.
using Track = std::span<const Ev>;

}  // namespace quill::rec
