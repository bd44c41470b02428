/*
 * A player pulls frames from its decoder into one reusable stereo buffer, scales them by the gain
 * and writes them to the sink. It counts what the sink accepted from the restart frame on, and
 * that count is the source of both the heard position and the decoder's rewind point.
 */
#include "audio/player.hpp"

#include <algorithm>

namespace quill::audio {

// Each volume is clamped to 0..100 before multiplying: 50 and 80 give 4000 of 10000.
int gainOf(int channelVolume, int masterVolume) {
  return std::clamp(channelVolume, 0, 100) * std::clamp(masterVolume, 0, 100);
}

Player::Player(Sink& sink) : sink_(sink), buf_(static_cast<std::size_t>(kChunkFrames) * 2) {}

void Player::restart(std::shared_ptr<Decoder> decoder, std::int64_t frame, bool loop, bool playing,
                     std::int64_t requestedNs) {
  sink_.drop();
  decoder_ = std::move(decoder);
  // A stream with no frames leaves total_ at 0, which turns off the rewind in step().
  total_ = decoder_ ? decoder_->totalFrames() : 0;
  loop_ = loop;
  playing_ = playing && decoder_ != nullptr;
  ended_ = false;
  startFrame_ = frame;
  handed_ = 0;
  if (decoder_) decoder_->seek(frame);
  if (playing_) sink_.start(requestedNs);
}

long Player::fill(long frames) {
  std::int16_t* buf = buf_.data();
  long got = 0;
  bool rewound = false;
  while (got < frames) {
    // The buffer holds interleaved stereo, two samples per frame.
    const long r = decoder_->read(buf + got * 2, frames - got);
    if (r > 0) {
      got += r;
      rewound = false;
      continue;
    }
    if (r == 0 && !loop_) {
      ended_ = true;
      break;
    }
    // rewound stops an endless loop when a read returns 0 right after rewinding to 0; a negative
    // read or a failed seek ends in silence.
    if (r == 0 && !rewound && decoder_->seek(0)) {
      rewound = true;
      continue;
    }
    // A broken stream plays silence so that the clock keeps going.
    std::fill(buf + got * 2, buf + frames * 2, std::int16_t{0});
    got = frames;
  }
  return got;
}

void Player::applyGain(long frames) {
  if (gain_ >= kFullGain) return;
  // For example, a sample of 20000 at gain 4000 becomes 8000.
  for (long i = 0; i < frames * 2; ++i) buf_[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(buf_[static_cast<std::size_t>(i)] * gain_ / kFullGain);
}

std::int64_t Player::step() {
  if (!playing_ || ended_) return 0;
  const std::int64_t space = std::min(sink_.space(), kChunkFrames);
  // Fewer than 64 free frames means no write this round.
  if (space < kMinWriteFrames) return 0;
  const long got = fill(static_cast<long>(space));
  if (got <= 0) return 0;
  applyGain(got);
  const std::int64_t written = std::clamp<std::int64_t>(sink_.write(buf_.data(), got), 0, got);
  handed_ += written;
  // The device took less than was decoded: the decoder goes back so that the
  // rest comes first next time.
  if (written < got && total_ > 0) {
    decoder_->seek((startFrame_ + handed_) % total_);
    ended_ = false;
  }
  return written;
}

Player::Heard Player::heard() {
  // The delay is capped at what was handed over, so frame never falls below startFrame_.
  const std::int64_t delay = std::min(sink_.delay(), handed_);
  return {startFrame_ + handed_ - delay, startFrame_ + handed_};
}

}  // namespace quill::audio
