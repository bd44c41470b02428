/*
 * Snapshots are published into four slots: the writer fills slot (version+1) % 4 and then bumps
 * the version. A reader loads the version and the slot, and checks that fewer than three
 * publications have happened since. `read` carries the snapshot forward by the clock. Through
 * lastRead_ it keeps readings of one epoch from going backwards.
 */
#include "audio/position_board.hpp"

#include <algorithm>
#include <limits>

#include "audio/sink.hpp"

namespace quill::audio {

std::int64_t carriedFrame(const PositionSnapshot& s, std::int64_t nowNs) {
  // A snapshot that is not advancing, or a time before its anchor, gives the anchor frame.
  if (!s.advancing || nowNs <= s.anchorNs) return s.anchorFrame;
  const double elapsed = static_cast<double>(nowNs - s.anchorNs) * kSampleRate / 1e9;
  const double room = static_cast<double>(s.limitFrame - s.anchorFrame);
  // The frame is capped at the limit, and never below the anchor. With anchor 1000, limit 5000 and
  // 0.5 s elapsed (22050 frames), the result is 5000.
  if (!(elapsed < room)) return std::max(s.limitFrame, s.anchorFrame);
  return s.anchorFrame + static_cast<std::int64_t>(elapsed);
}

std::int64_t streamFrameOf(const PositionSnapshot& s, std::int64_t frame) {
  if (s.totalFrames <= 0) return 0;
  // A looping stream wraps; one that does not loop stops at totalFrames.
  return s.loop ? frame % s.totalFrames : std::min(frame, s.totalFrames);
}

// A first publication gives readers a version of 1 and a defined slot.
PositionBoard::PositionBoard() { publish(PositionSnapshot{}); }

void PositionBoard::publish(const PositionSnapshot& s) {
  const std::uint64_t next = version_.load(std::memory_order_relaxed) + 1;
  Slot& slot = slots_[next % kSlots];
  // A reader that sees any of the stores below also sees the version before
  // them, and so knows the slot may have changed under it.
  std::atomic_thread_fence(std::memory_order_release);
  // The handle goes in the low 32 bits and the epoch in the high 32 bits.
  slot.ids.store(s.handle | static_cast<std::uint64_t>(s.epoch) << 32, std::memory_order_relaxed);
  slot.flags.store((s.advancing ? 1u : 0u) | (s.loop ? 2u : 0u), std::memory_order_relaxed);
  slot.total.store(s.totalFrames, std::memory_order_relaxed);
  slot.anchorFrame.store(s.anchorFrame, std::memory_order_relaxed);
  slot.anchorNs.store(s.anchorNs, std::memory_order_relaxed);
  slot.limitFrame.store(s.limitFrame, std::memory_order_relaxed);
  version_.store(next, std::memory_order_release);
}

PositionSnapshot PositionBoard::latest() const {
  for (;;) {
    const std::uint64_t v = version_.load(std::memory_order_acquire);
    const Slot& slot = slots_[v % kSlots];
    PositionSnapshot s;
    const std::uint64_t ids = slot.ids.load(std::memory_order_relaxed);
    const std::uint64_t flags = slot.flags.load(std::memory_order_relaxed);
    s.handle = static_cast<StreamHandle>(ids & 0xffffffffu);
    s.epoch = static_cast<std::uint32_t>(ids >> 32);
    s.advancing = (flags & 1u) != 0;
    s.loop = (flags & 2u) != 0;
    s.totalFrames = slot.total.load(std::memory_order_relaxed);
    s.anchorFrame = slot.anchorFrame.load(std::memory_order_relaxed);
    s.anchorNs = slot.anchorNs.load(std::memory_order_relaxed);
    s.limitFrame = slot.limitFrame.load(std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_acquire);
    // The slot is written again only by the publication kSlots after v.
    if (version_.load(std::memory_order_relaxed) - v < kSlots - 1) return s;
  }
}

namespace {

constexpr int kEpochBits = 24;
constexpr std::uint64_t kEpochMask = (std::uint64_t{1} << kEpochBits) - 1;
// 2^40 - 1: the largest frame that fits above the 24 epoch bits.
constexpr std::int64_t kMaxPackedFrame = static_cast<std::int64_t>(~std::uint64_t{0} >> kEpochBits);

std::uint64_t pack(std::uint32_t epoch, std::int64_t frame) {
  return (static_cast<std::uint64_t>(frame) << kEpochBits) | (epoch & kEpochMask);
}

}  // namespace

PositionBoard::Reading PositionBoard::read(std::int64_t nowNs) {
  const PositionSnapshot s = latest();
  std::int64_t frame = carriedFrame(s, nowNs);
  // Stopped positions and frames that cannot be packed skip the monotonic guard.
  if (!s.advancing || frame < 0 || frame > kMaxPackedFrame) return {s, frame};
  std::uint64_t last = lastRead_.load(std::memory_order_relaxed);
  for (;;) {
    const auto lastEpoch = static_cast<std::uint32_t>(last & kEpochMask);
    const auto lastFrame = static_cast<std::int64_t>(last >> kEpochBits);
    if (lastEpoch == (s.epoch & kEpochMask)) {
      // Within one epoch, an earlier larger reading wins over a smaller fresh one.
      if (lastFrame >= frame) return {s, lastFrame};
    } else if (((lastEpoch - s.epoch) & kEpochMask) < (kEpochMask >> 1)) {
      return {s, frame};  // a reader already saw a later epoch: this snapshot is stale
    }
    // On failure, last is reloaded and the comparison runs again; a weak exchange may also fail
    // spuriously.
    if (lastRead_.compare_exchange_weak(last, pack(s.epoch, frame), std::memory_order_relaxed)) return {s, frame};
  }
}

}  // namespace quill::audio
