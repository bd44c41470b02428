#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "audio/alsa_devices.hpp"
#include "audio/system_backend.hpp"
#include "audio/vorbis_source.hpp"
#include "util/exit.hpp"

namespace quill::audio {
namespace {

constexpr std::uint32_t kUpdatePeriodMs = 10;
constexpr std::uint32_t kBufferLengthMs = 100;
constexpr std::int64_t kChunkFrames = kSinkBufferFrames;
constexpr std::int64_t kMinWriteFrames = 64;

// ALSA output with one looping music stream, decoded and handed to the
// device by a playback thread of its own. The main thread and the playback
// thread share everything below the mutex.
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
    if (frequency != kSinkRate) return fail(kAudioBadArgument);
    const OutputDevice* d = deviceAt(device);
    if (d == nullptr) return fail(kAudioNoSuchDevice);
    std::unique_ptr<Sink> sink = parts_.openSink(d->alsaName);
    if (!sink) return fail(kAudioDeviceOpenFailed);
    {
      std::lock_guard lock(m_);
      sink_ = std::move(sink);
      stopping_ = false;
    }
    try {
      thread_ = std::thread([this] { run(); });
    } catch (const std::system_error&) {
      std::lock_guard lock(m_);
      sink_.reset();
      return fail(kAudioThreadFailed);
    }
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
    if (!source) return failHandle(error);
    return installStream(std::move(source), loop);
  }

  StreamHandle openMemoryStream(const void* data, std::uint64_t length, bool loop) override {
    if (!sink_) return failHandle(kAudioNotInitialised);
    int error = kAudioOk;
    auto source = VorbisSource::openMemory(data, length, error);
    if (!source) return failHandle(error);
    return installStream(std::move(source), loop);
  }

  std::uint64_t streamLengthBytes(StreamHandle h) override {
    std::lock_guard lock(m_);
    return valid(h) ? static_cast<std::uint64_t>(total_) * 4 : 0;
  }

  float bytesToSeconds(StreamHandle, std::uint64_t bytes) override {
    return static_cast<float>(static_cast<double>(bytes) / (kSinkRate * 4.0));
  }

  std::uint64_t positionBytes(StreamHandle h) override {
    std::lock_guard lock(m_);
    if (!valid(h)) return 0;
    return static_cast<std::uint64_t>(currentFrame()) * 4;
  }

  bool setPositionBytes(StreamHandle h, std::uint64_t bytes) override {
    std::lock_guard lock(m_);
    if (!valid(h)) return false;
    std::uint64_t frame = bytes / 4;
    if (frame >= static_cast<std::uint64_t>(total_)) return false;
    rebase(static_cast<std::int64_t>(frame));
    cv_.notify_all();
    return true;
  }

  bool play(StreamHandle h, bool restart) override {
    std::lock_guard lock(m_);
    if (!valid(h)) return false;
    if (restart) rebase(0);
    playing_ = true;
    sink_->start();
    cv_.notify_all();
    return true;
  }

  bool pause(StreamHandle h) override {
    std::lock_guard lock(m_);
    if (!valid(h) || !playing_) return false;
    // What is queued in the device is dropped; the decoder goes back to what was heard.
    std::int64_t frame = currentFrame();
    playing_ = false;
    rebase(frame);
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
    std::lock_guard lock(m_);
    if (!valid(h)) return false;
    dropStream();
    return true;
  }

  bool freeOutput() override {
    {
      std::lock_guard lock(m_);
      if (!sink_) return false;
      stopping_ = true;
    }
    cv_.notify_all();
    if (thread_.joinable()) thread_.join();
    std::lock_guard lock(m_);
    dropStream();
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

  bool valid(StreamHandle h) const { return h != 0 && h == handle_ && stream_ != nullptr; }

  StreamHandle installStream(std::unique_ptr<Decoder> source, bool loop) {
    std::lock_guard lock(m_);
    dropStream();
    stream_ = std::move(source);
    total_ = stream_->totalFrames();
    loop_ = loop;
    attributes_ = ChannelAttributes{};
    handle_ = nextHandle_++;
    if (nextHandle_ == 0) nextHandle_ = 1;
    rebase(0);
    error_ = kAudioOk;
    return handle_;
  }

  // Callers hold the mutex.
  void dropStream() {
    stream_.reset();
    handle_ = 0;
    playing_ = false;
    total_ = 0;
    if (sink_) sink_->drop();
    handed_ = 0;
    startFrame_ = 0;
    lastFrame_ = 0;
  }

  // The frame being heard: frames handed over minus the device's delay.
  std::int64_t currentFrame() {
    std::int64_t delay = std::min<std::int64_t>(sink_ ? sink_->delay() : 0, handed_);
    std::int64_t frame = startFrame_ + handed_ - delay;
    if (playing_ && frame < lastFrame_) frame = lastFrame_;  // device delay jitter never runs it backwards
    lastFrame_ = frame;
    if (total_ <= 0) return 0;
    return loop_ ? frame % total_ : std::min(frame, total_);
  }

  // Restarts output from a stream frame: the device queue and the decoder follow.
  void rebase(std::int64_t frame) {
    if (sink_) {
      sink_->drop();
      if (playing_) sink_->start();
    }
    if (stream_) stream_->seek(frame);
    startFrame_ = frame;
    handed_ = 0;
    lastFrame_ = frame;
    ended_ = false;
  }

  long fill(std::int16_t* buf, long frames) {
    long got = 0;
    bool rewound = false;
    while (got < frames) {
      long r = stream_->read(buf + got * 2, frames - got);
      if (r > 0) {
        got += r;
        rewound = false;
        continue;
      }
      if (r == 0 && !loop_) {
        ended_ = true;
        break;
      }
      if (r == 0 && !rewound && stream_->seek(0)) {
        rewound = true;
        continue;
      }
      // A broken stream plays silence so that the clock keeps going.
      std::fill(buf + got * 2, buf + frames * 2, std::int16_t{0});
      got = frames;
    }
    return got;
  }

  void applyVolume(std::int16_t* buf, long frames) const {
    int channel = std::clamp(attributes_.volume, 0, 100);
    int gain = channel * masterVolume_;  // out of 10000
    if (gain >= 10000) return;
    for (long i = 0; i < frames * 2; ++i) buf[i] = static_cast<std::int16_t>(buf[i] * gain / 10000);
  }

  void run() {
    std::vector<std::int16_t> buf(static_cast<std::size_t>(kChunkFrames) * 2);
    std::unique_lock lock(m_);
    while (!stopping_) {
      if (!stream_ || !playing_ || ended_) {
        cv_.wait(lock);
        continue;
      }
      std::int64_t space = std::min(sink_->space(), kChunkFrames);
      if (space < kMinWriteFrames) {
        cv_.wait_for(lock, std::chrono::milliseconds(kUpdatePeriodMs));
        continue;
      }
      long got = fill(buf.data(), static_cast<long>(space));
      if (got <= 0) continue;
      applyVolume(buf.data(), got);
      std::int64_t written = sink_->write(buf.data(), got);
      handed_ += written;
      // The device took less than was decoded: the decoder goes back to match.
      if (written < got && total_ > 0) stream_->seek((startFrame_ + handed_) % total_);
      if (written == 0) {
        cv_.wait_for(lock, std::chrono::milliseconds(kUpdatePeriodMs));
        continue;
      }
      // Catching up after a stall may take many rounds; let clock readers in between.
      lock.unlock();
      lock.lock();
    }
  }

  const SystemParts parts_;
  std::mutex m_;
  std::condition_variable cv_;
  std::thread thread_;
  bool stopping_ = false;
  std::unique_ptr<Sink> sink_;
  std::unique_ptr<Decoder> stream_;
  StreamHandle handle_ = 0;
  StreamHandle nextHandle_ = 1;
  std::int64_t total_ = 0;
  bool loop_ = false;
  bool playing_ = false;
  bool ended_ = false;
  std::int64_t startFrame_ = 0;
  std::int64_t handed_ = 0;
  std::int64_t lastFrame_ = 0;
  ChannelAttributes attributes_;
  int masterVolume_ = 100;

  // Main thread only.
  std::vector<OutputDevice> devices_;
  bool devicesListed_ = false;
  int error_ = kAudioOk;
  bool exitHookAdded_ = false;
};

}  // namespace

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

std::shared_ptr<Backend> makeSystemBackend(SystemParts parts) {
  return std::make_shared<SystemBackend>(std::move(parts));
}

std::shared_ptr<Backend> makeSystemBackend() { return makeSystemBackend(systemParts()); }

}  // namespace quill::audio
