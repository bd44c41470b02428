#include "audio/system_backend.hpp"

#include <condition_variable>
#include <limits>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "audio/alsa_devices.hpp"
#include "audio/format.hpp"
#include "audio/player.hpp"
#include "audio/position_board.hpp"
#include "audio/vorbis_source.hpp"
#include "util/exit.hpp"

namespace quill::audio {
namespace {

constexpr std::uint32_t kUpdatePeriodMs = 10;
constexpr std::uint32_t kBufferLengthMs = 100;
constexpr std::int64_t kMaxMeasureNs = 500'000;

// ALSA output with one looping music stream, decoded and handed to the
// device by a playback thread of its own. The main thread's requests and the
// playback thread meet under the mutex, which neither holds while decoding or
// writing. The position goes out on the board: clock reads never take the
// mutex, so they never wait for the playback thread.
class SystemBackend : public Backend, public std::enable_shared_from_this<SystemBackend> {
 public:
  explicit SystemBackend(SystemParts parts) : parts_(std::move(parts)) {}
  ~SystemBackend() override { freeOutput(); }

  std::uint32_t version() override { return kExpectedVersion; }

  const char* deviceDescription(int device) override {
    const OutputDevice* d = deviceAt(device);
    return d != nullptr ? d->description.c_str() : nullptr;
  }

  bool init(int device, int frequency) override {
    if (sink_) return fail(kAudioAlreadyInitialised);
    if (frequency != kSampleRate) return fail(kAudioBadArgument);
    const OutputDevice* d = deviceAt(device);
    if (d == nullptr) return fail(kAudioNoSuchDevice);
    std::unique_ptr<Sink> sink = parts_.openSink(d->alsaName);
    if (!sink) return fail(kAudioDeviceOpenFailed);
    keepsTime_ = sink->keepsTimeWhenStarved();
    {
      std::lock_guard lock(m_);
      stopping_ = false;
      playbackThreadRuns_ = true;
    }
    try {
      thread_ = std::thread([this, &s = *sink] { run(s); });
    } catch (const std::system_error&) {
      std::lock_guard lock(m_);
      playbackThreadRuns_ = false;
      return fail(kAudioThreadFailed);
    }
    sink_ = std::move(sink);
    if (!exitHookAdded_) {
      exitHookAdded_ = true;
      std::weak_ptr<SystemBackend> weak = weak_from_this();
      addExitHook([weak] {
        if (auto b = weak.lock()) b->freeOutput();
      });
    }
    error_ = kAudioOk;
    return true;
  }

  int errorCode() override { return error_; }
  std::uint32_t bufferLengthMs() override { return kBufferLengthMs; }
  std::uint32_t updatePeriodMs() override { return kUpdatePeriodMs; }

  StreamHandle openFileStream(const char* path, bool loop) override {
    if (!sink_) return failHandle(kAudioNotInitialised);
    if (path == nullptr) return failHandle(kAudioBadArgument);
    int error = kAudioOk;
    std::unique_ptr<Decoder> source = parts_.openFile(path, error);
    if (!source) return failHandle(error != kAudioOk ? error : kAudioFileOpenFailed);
    return installStream(std::move(source), loop);
  }

  StreamHandle openMemoryStream(const void* data, std::uint64_t length, bool loop) override {
    if (!sink_) return failHandle(kAudioNotInitialised);
    int error = kAudioOk;
    std::unique_ptr<Decoder> source = VorbisSource::openMemory(data, length, error);
    if (!source) return failHandle(error);
    return installStream(std::move(source), loop);
  }

  std::uint64_t streamLengthBytes(StreamHandle h) override {
    std::lock_guard lock(m_);
    return valid(h) ? static_cast<std::uint64_t>(total_) * kBytesPerFrame : 0;
  }

  float bytesToSeconds(StreamHandle, std::uint64_t bytes) override {
    return static_cast<float>(static_cast<double>(bytes) / static_cast<double>(kBytesPerSecond));
  }

  // The clock read: no mutex, no call into the device or the decoder.
  std::uint64_t positionBytes(StreamHandle h) override {
    const PositionBoard::Reading r = board_.read(parts_.now());
    if (h == 0 || r.snapshot.handle != h) return 0;
    return static_cast<std::uint64_t>(streamFrameOf(r.snapshot, r.frame)) * kBytesPerFrame;
  }

  bool setPositionBytes(StreamHandle h, std::uint64_t bytes) override {
    std::lock_guard lock(m_);
    if (!valid(h)) return false;
    std::uint64_t frame = bytes / kBytesPerFrame;
    if (frame >= static_cast<std::uint64_t>(total_)) return false;
    cueAt(static_cast<std::int64_t>(frame));
    return true;
  }

  bool play(StreamHandle h, bool restart) override {
    std::lock_guard lock(m_);
    if (!valid(h)) return false;
    if (playing_ && !restart) return true;
    const std::int64_t frame = restart ? 0 : frameHeard();
    playing_ = true;
    cueAt(frame);
    return true;
  }

  bool pause(StreamHandle h) override {
    std::lock_guard lock(m_);
    if (!valid(h) || !playing_) return false;
    // What the device holds is dropped; the decoder goes back to what was heard.
    const std::int64_t frame = frameHeard();
    playing_ = false;
    cueAt(frame);
    return true;
  }

  bool channelAttributes(StreamHandle h, ChannelAttributes& out) override {
    std::lock_guard lock(m_);
    if (!valid(h)) return false;
    out = attributes_;
    return true;
  }

  bool setChannelAttributes(StreamHandle h, const ChannelAttributes& a) override {
    std::lock_guard lock(m_);
    if (!valid(h)) return false;
    attributes_ = a;
    return true;
  }

  bool setMasterVolume(int percent) override {
    if (percent < 0 || percent > 100) return false;
    std::lock_guard lock(m_);
    masterVolume_ = percent;
    return true;
  }

  bool freeStream(StreamHandle h) override {
    std::unique_lock lock(m_);
    if (!valid(h)) return false;
    dropStream(lock);
    return true;
  }

  bool freeOutput() override {
    if (!sink_) return false;
    {
      std::lock_guard lock(m_);
      stopping_ = true;
    }
    cv_.notify_all();
    if (thread_.joinable()) thread_.join();
    {
      std::unique_lock lock(m_);
      dropStream(lock);
    }
    sink_.reset();
    return true;
  }

 private:
  const OutputDevice* deviceAt(int device) {
    if (!devicesListed_) {
      devices_ = listOutputDevices();
      devicesListed_ = true;
    }
    if (device < 1 || static_cast<std::size_t>(device) > devices_.size()) return nullptr;
    return &devices_[static_cast<std::size_t>(device) - 1];
  }

  bool fail(int code) {
    error_ = code;
    return false;
  }

  StreamHandle failHandle(int code) {
    error_ = code;
    return 0;
  }

  // Callers hold the mutex (as for everything below).
  bool valid(StreamHandle h) const { return h != 0 && h == handle_ && decoder_ != nullptr; }

  StreamHandle installStream(std::unique_ptr<Decoder> source, bool loop) {
    std::unique_lock lock(m_);
    total_ = source->totalFrames();
    decoder_ = std::move(source);
    loop_ = loop;
    attributes_ = ChannelAttributes{};
    handle_ = nextHandle_++;
    if (nextHandle_ == 0) nextHandle_ = 1;
    playing_ = false;
    cueAt(0);
    awaitDecoderChange(lock);
    error_ = kAudioOk;
    return handle_;
  }

  void dropStream(std::unique_lock<std::mutex>& lock) {
    decoder_.reset();
    handle_ = 0;
    playing_ = false;
    total_ = 0;
    cueAt(0);
    awaitDecoderChange(lock);
  }

  // The playback thread decodes outside the mutex: the stream it had must be
  // out of its hands before the caller goes on, as a memory stream's bytes may
  // be freed right after.
  void awaitDecoderChange(std::unique_lock<std::mutex>& lock) {
    cv_.wait(lock, [&] { return !playbackThreadRuns_ || taken_ == cue_; });
  }

  PositionSnapshot streamSnapshot() const {
    PositionSnapshot s;
    s.handle = handle_;
    s.epoch = cue_;
    s.loop = loop_;
    s.totalFrames = total_;
    return s;
  }

  // How far the position may run ahead of a frame heard: on a sink that keeps
  // time when starved, without bound while it advances.
  std::int64_t limitFrame(bool advancing, std::int64_t handedTo) const {
    return advancing && keepsTime_ ? std::numeric_limits<std::int64_t>::max() : handedTo;
  }

  std::int64_t frameHeard() {
    const PositionBoard::Reading r = board_.read(parts_.now());
    return streamFrameOf(r.snapshot, r.frame);
  }

  // Output starts afresh at a stream frame: the position jumps there at once,
  // and the playback thread drops what the device holds and moves the decoder.
  void cueAt(std::int64_t frame) {
    ++cue_;
    cueFrame_ = frame;
    cueNs_ = parts_.now();
    PositionSnapshot s = streamSnapshot();
    s.advancing = playing_;
    s.anchorFrame = frame;
    s.anchorNs = cueNs_;
    s.limitFrame = limitFrame(playing_, frame);
    board_.publish(s);
    cv_.notify_all();
  }

  // What the playback thread takes from the requests in one round.
  struct Order {
    std::int64_t frame;
    std::int64_t cueNs;
    std::shared_ptr<Decoder> decoder;
    bool playing;
    PositionSnapshot snapshot;  // its epoch is the cue, its loop the stream's
  };

  void run(Sink& sink) {
    Player player(sink);
    std::unique_lock lock(m_);
    std::uint32_t seen = cue_ - 1;  // the first round takes the current cue
    bool deviceFull = false;
    for (;;) {
      if (deviceFull) {
        cv_.wait_for(lock, std::chrono::milliseconds(kUpdatePeriodMs), [&] { return stopping_ || cue_ != seen; });
      }
      cv_.wait(lock, [&] { return stopping_ || cue_ != seen || player.active(); });
      if (stopping_) {
        playbackThreadRuns_ = false;
        cv_.notify_all();
        return;
      }
      const bool restart = cue_ != seen;
      Order order{cueFrame_, cueNs_, restart ? decoder_ : nullptr, playing_, streamSnapshot()};
      player.setGain(gainOf(attributes_.volume, masterVolume_));
      lock.unlock();

      if (restart) {
        player.restart(std::move(order.decoder), order.frame, order.snapshot.loop, order.playing,
                       order.cueNs);
        seen = order.snapshot.epoch;
      }
      const std::int64_t written = player.step();  // 0 unless the player is active
      // What the device has played, and when: a measurement that took long
      // (the thread lost the processor in between) is not worth publishing.
      PositionSnapshot heard = order.snapshot;
      bool measured = false;
      if (player.active() || written > 0) {
        const std::int64_t before = parts_.now();
        const Player::Heard h = player.heard();
        const std::int64_t after = parts_.now();
        measured = after - before <= kMaxMeasureNs;
        heard.advancing = true;
        heard.anchorFrame = h.frame;
        heard.anchorNs = before + (after - before) / 2;
        heard.limitFrame = limitFrame(true, h.limit);
      }

      lock.lock();
      if (restart) {
        taken_ = seen;
        cv_.notify_all();
      }
      // A request that came in meanwhile has published its own position.
      if (measured && cue_ == seen) board_.publish(heard);
      deviceFull = written == 0;
    }
  }

  const SystemParts parts_;
  PositionBoard board_;
  std::thread thread_;
  std::unique_ptr<Sink> sink_;  // main thread; the playback thread holds a reference
  // The sink's keepsTimeWhenStarved: set before the playback thread starts and
  // kept while it runs.
  bool keepsTime_ = false;

  // Shared with the playback thread, under the mutex.
  std::mutex m_;
  std::condition_variable cv_;
  bool stopping_ = false;
  std::shared_ptr<Decoder> decoder_;
  StreamHandle handle_ = 0;
  StreamHandle nextHandle_ = 1;
  std::int64_t total_ = 0;
  bool loop_ = false;
  bool playing_ = false;
  bool playbackThreadRuns_ = false;
  std::uint32_t cue_ = 0;  // changes whenever output starts afresh at cueFrame_
  std::uint32_t taken_ = 0;  // the last cue the playback thread has taken
  std::int64_t cueFrame_ = 0;
  std::int64_t cueNs_ = 0;
  ChannelAttributes attributes_;
  int masterVolume_ = 100;

  // Main thread only.
  std::vector<OutputDevice> devices_;
  bool devicesListed_ = false;
  int error_ = kAudioOk;
  bool exitHookAdded_ = false;
};

// ALSA output (a paced sink for the "null" device), vorbisfile, the steady clock.
SystemParts systemParts() {
  SystemParts parts;
  parts.now = steadyNowNs;
  parts.openSink = [now = parts.now](const std::string& alsaName) -> std::unique_ptr<Sink> {
    if (alsaName == kNullDeviceName) return std::make_unique<PacedSink>(now);
    return openAlsaSink(alsaName);
  };
  parts.openFile = [](const std::string& path, int& error) -> std::unique_ptr<Decoder> {
    return VorbisSource::openFile(path, error);
  };
  return parts;
}

}  // namespace

std::shared_ptr<Backend> makeSystemBackend(SystemParts parts) {
  return std::make_shared<SystemBackend>(std::move(parts));
}

std::shared_ptr<Backend> makeSystemBackend() { return makeSystemBackend(systemParts()); }

}  // namespace quill::audio
