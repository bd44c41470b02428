#pragma once
// Short Ogg Vorbis streams made on the spot for the audio tests.
#include <unistd.h>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "audio/tools/musicgen/ogg_encode.hpp"

namespace quill::test {

inline std::vector<std::uint8_t> sineOgg(int frames, int channels) {
  std::vector<std::int16_t> pcm(static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels));
  for (int i = 0; i < frames; ++i) {
    auto v = static_cast<std::int16_t>(8000.0 * std::sin(i * 2.0 * 3.14159265358979 * 440.0 / 44100.0));
    for (int c = 0; c < channels; ++c) pcm[static_cast<std::size_t>(i * channels + c)] = v;
  }
  return audio::encodeOggVorbis(pcm, channels, 44100, 0.1f);
}

inline std::string writeTempFile(const std::string& name, const std::vector<std::uint8_t>& bytes) {
  // Tests run as parallel processes: the process id keeps their files apart.
  std::string path = ::testing::TempDir() + std::to_string(::getpid()) + "-" + name;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return path;
}

}  // namespace quill::test
