/*
 * Decodes Ogg Vorbis from a regular file, or from a caller's memory block, into interleaved 16-bit
 * stereo frames. Both openers fill an Impl and pass it to finishOpen. finishOpen refuses streams
 * of another rate, more than two channels, unknown length or no seeking. For memory, the C
 * callbacks below get the Impl itself as their data source and move its pos over the caller's
 * bytes. read hands out frames from pending first and refills it from ov_read one block at a time;
 * seek empties pending so that no sample from before a seek follows it.
 */
#include "audio/vorbis_source.hpp"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "audio/backend.hpp"
#include "audio/format.hpp"
#include "util/regular_file.hpp"

namespace quill::audio {

struct VorbisSource::Impl {
  OggVorbis_File vf{};
  // Set only by finishOpen, after ov_open_callbacks has succeeded, so the destructor clears only a
  // decoder that was really opened.
  bool open = false;
  // Memory streams: the bytes, their length and the read position.
  const unsigned char* data = nullptr;
  std::uint64_t length = 0;
  std::uint64_t pos = 0;
  // Decoded stereo samples not yet handed out.
  std::vector<std::int16_t> pending;
  // Index into pending of the next sample to hand out; it counts samples, two per frame.
  std::size_t pendingPos = 0;

  ~Impl() {
    if (open) ov_clear(&vf);
  }
};

namespace {

size_t memRead(void* ptr, size_t size, size_t count, void* source) {
  auto* m = static_cast<VorbisSource::Impl*>(source);
  if (size == 0) return 0;
  std::uint64_t left = m->length - m->pos;
  // Only whole items are copied. With length 10, pos 7, size 4 and count 5, left is 3 and n is 0,
  // so nothing moves and the decoder sees the data end.
  std::uint64_t n = std::min<std::uint64_t>(count, left / size);
  std::memcpy(ptr, m->data + m->pos, static_cast<size_t>(n * size));
  m->pos += n * size;
  return static_cast<size_t>(n);
}

int memSeek(void* source, ogg_int64_t offset, int whence) {
  auto* m = static_cast<VorbisSource::Impl*>(source);
  std::int64_t base = 0;
  if (whence == SEEK_CUR) base = static_cast<std::int64_t>(m->pos);
  else if (whence == SEEK_END) base = static_cast<std::int64_t>(m->length);
  else if (whence != SEEK_SET) return -1;
  // The sum is checked against the int64 range before it is formed. The target must then lie in
  // [0, length]: with length 100, SEEK_END and offset -30, pos becomes 70.
  if ((offset > 0 && base > INT64_MAX - offset)) return -1;
  std::int64_t target = base + offset;
  if (target < 0 || static_cast<std::uint64_t>(target) > m->length) return -1;
  m->pos = static_cast<std::uint64_t>(target);
  return 0;
}

long memTell(void* source) { return static_cast<long>(static_cast<VorbisSource::Impl*>(source)->pos); }

}  // namespace

VorbisSource::VorbisSource(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
VorbisSource::~VorbisSource() = default;

std::unique_ptr<VorbisSource> VorbisSource::finishOpen(std::unique_ptr<Impl> impl, int& error) {
  // Set before any check, so the Impl's destructor still clears the opened decoder when the format
  // is refused and impl is dropped.
  impl->open = true;
  vorbis_info* info = ov_info(&impl->vf, -1);
  // With -1, ov_pcm_total counts the frames of every link together; this becomes totalFrames_.
  ogg_int64_t total = ov_pcm_total(&impl->vf, -1);
  if (info == nullptr || info->rate != kSampleRate || info->channels < 1 || info->channels > 2 || total < 0 ||
      !ov_seekable(&impl->vf)) {
    error = kAudioUnsupportedFormat;
    return nullptr;
  }
  std::unique_ptr<VorbisSource> s(new VorbisSource(std::move(impl)));
  s->totalFrames_ = total;
  return s;
}

std::unique_ptr<VorbisSource> VorbisSource::openFile(const std::string& path, int& error) {
  // Only a regular file: a FIFO would block the open with the window up.
  auto opened = openRegularFile(path);
  if (std::holds_alternative<OpenFailure>(opened)) {
    error = kAudioFileOpenFailed;
    return nullptr;
  }
  FileHandle file = std::get<FileHandle>(std::move(opened));
  auto impl = std::make_unique<Impl>();
  if (ov_open_callbacks(file.get(), &impl->vf, nullptr, 0, OV_CALLBACKS_DEFAULT) < 0) {
    error = kAudioUnsupportedFormat;
    return nullptr;
  }
  file.release();  // the decoder closes it when cleared
  return finishOpen(std::move(impl), error);
}

std::unique_ptr<VorbisSource> VorbisSource::openMemory(const void* data, std::uint64_t length, int& error) {
  if (data == nullptr || length == 0) {
    error = kAudioBadArgument;
    return nullptr;
  }
  auto impl = std::make_unique<Impl>();
  impl->data = static_cast<const unsigned char*>(data);
  impl->length = length;
  // There is no close callback because the bytes belong to the caller, who keeps them alive.
  ov_callbacks cb{memRead, memSeek, nullptr, memTell};
  if (ov_open_callbacks(impl.get(), &impl->vf, nullptr, 0, cb) < 0) {
    error = kAudioUnsupportedFormat;
    return nullptr;
  }
  return finishOpen(std::move(impl), error);
}

long VorbisSource::read(std::int16_t* out, long frames) {
  long done = 0;
  while (done < frames) {
    // Hand out what was decoded before; whole stereo frames only.
    auto& pending = impl_->pending;
    // Counts whole frames left in pending. pendingPos only ever moves by two samples, so the
    // division leaves nothing behind.
    std::size_t available = (pending.size() - impl_->pendingPos) / 2;
    if (available > 0) {
      // For example, asking for 1000 frames with 200 pending copies 400 samples, and the loop then
      // decodes again for the rest.
      auto n = static_cast<std::size_t>(std::min<long>(frames - done, static_cast<long>(available)));
      std::copy_n(pending.begin() + static_cast<std::ptrdiff_t>(impl_->pendingPos), n * 2, out + done * 2);
      impl_->pendingPos += n * 2;
      done += static_cast<long>(n);
      continue;
    }
    int link = 0;
    std::int16_t raw[4096];
    // Asks for little-endian, 16-bit, signed samples into 8192 bytes. link reports which logical
    // stream the block came from.
    long bytes = ov_read(&impl_->vf, reinterpret_cast<char*>(raw), sizeof raw, 0, 2, 1, &link);
    // A hole is a gap in the stream that the decoder steps past, so decoding simply goes on.
    if (bytes == OV_HOLE) continue;
    // On a decode error, the frames already copied are returned; -1 is returned only when none
    // were copied.
    if (bytes < 0) return done > 0 ? done : -1;
    // At the end of the stream, done may fall short of frames, and it is 0 once nothing is left.
    if (bytes == 0) break;
    vorbis_info* info = ov_info(&impl_->vf, link);
    int channels = info != nullptr ? info->channels : 0;
    // Each link may have its own channel count, so it is read for this block rather than taken
    // from the opening checks.
    if (channels != 1 && channels != 2) return done > 0 ? done : -1;
    long samples = bytes / 2;
    pending.clear();
    impl_->pendingPos = 0;
    // Stereo takes raw[i] and raw[i+1]; mono takes raw[i] twice.
    for (long i = 0; i < samples; i += channels) {
      pending.push_back(raw[i]);
      pending.push_back(raw[i + channels - 1]);  // mono is doubled
    }
  }
  return done;
}

bool VorbisSource::seek(std::int64_t frame) {
  // Emptied so that samples decoded before the seek are not handed out after it.
  impl_->pending.clear();
  impl_->pendingPos = 0;
  return ov_pcm_seek(&impl_->vf, frame) == 0;
}

}  // namespace quill::audio
