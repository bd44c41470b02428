#pragma once
// The system backend with its parts named: tests hand in an output of their
// own, a decoder of their own and a clock of their own.
#include <functional>
#include <memory>
#include <string>

#include "audio/backend.hpp"
#include "audio/decoder.hpp"
#include "audio/sink.hpp"
#include "audio/steady_clock.hpp"

namespace quill::audio {

struct SystemParts {
  // The output for a device's ALSA name; nullptr when it cannot be opened.
  std::function<std::unique_ptr<Sink>(const std::string& alsaName)> openSink;
  // The decoder of a music file; nullptr with an AudioError code in `error`.
  std::function<std::unique_ptr<Decoder>(const std::string& path, int& error)> openFile;
  NowNs now;
};

std::shared_ptr<Backend> makeSystemBackend(SystemParts parts);

}  // namespace quill::audio
