#pragma once
// Where the playback thread publishes what is being heard, so that a clock
// read on any thread never waits for it: a reader takes the latest snapshot
// without a lock and carries it forward by the clock.
#include <array>
#include <atomic>
#include <cstdint>

#include "audio/backend.hpp"

namespace quill::audio {

struct PositionSnapshot {
  StreamHandle handle = 0;        // 0: no stream
  std::uint32_t epoch = 0;        // changes with every jump (new stream, seek, play, pause)
  bool advancing = false;         // the position moves with the clock
  bool loop = false;
  std::int64_t totalFrames = 0;   // the stream's length
  std::int64_t anchorFrame = 0;   // frame heard at anchorNs, counted on past the loop
  std::int64_t anchorNs = 0;
  std::int64_t limitFrame = 0;    // carrying forward stops here: nothing after it was handed over
};

// The frame a snapshot puts at a time, counted on past the loop.
std::int64_t carriedFrame(const PositionSnapshot& s, std::int64_t nowNs);
// A frame counted on past the loop as a frame of the stream: wrapped when it
// loops, else held at the end.
std::int64_t streamFrameOf(const PositionSnapshot& s, std::int64_t frame);

class PositionBoard {
 public:
  PositionBoard();
  // Callers serialise their publications.
  void publish(const PositionSnapshot& s);
  // The latest snapshot. Lock-free; retries only when three publications
  // overtake it, which the publisher's pace never allows in practice.
  PositionSnapshot latest() const;

  struct Reading {
    PositionSnapshot snapshot;
    std::int64_t frame;  // counted on past the loop
  };
  // The frame heard at nowNs. While advancing, never behind an earlier reading
  // of the same epoch, although a fresh snapshot may set it back a little.
  Reading read(std::int64_t nowNs);

 private:
  static constexpr std::size_t kSlots = 4;
  struct Slot {
    std::atomic<std::uint64_t> ids{0};  // handle, epoch
    std::atomic<std::uint64_t> flags{0};
    std::atomic<std::int64_t> total{0};
    std::atomic<std::int64_t> anchorFrame{0};
    std::atomic<std::int64_t> anchorNs{0};
    std::atomic<std::int64_t> limitFrame{0};
  };
  std::array<Slot, kSlots> slots_;
  std::atomic<std::uint64_t> version_{0};
  // The latest reading while advancing: epoch in the low bits, frame above.
  std::atomic<std::uint64_t> lastRead_{0};
};

}  // namespace quill::audio
