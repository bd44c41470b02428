/*
 * Holds the one process-wide backend, created lazily as the system backend; installing another
 * backend also clears the native layer's cached state.
 */
#include "audio/backend.hpp"

#include <utility>

#include "audio/native.hpp"

namespace quill::audio {
namespace {

std::shared_ptr<Backend>& slot() {
  static std::shared_ptr<Backend> b;
  return b;
}

}  // namespace

Backend& currentBackend() {
  auto& b = slot();
  if (!b) b = makeSystemBackend();
  return *b;
}

void installBackend(std::shared_ptr<Backend> backend) {
  slot() = std::move(backend);
  resetNativeAudioState();
}

}  // namespace quill::audio
