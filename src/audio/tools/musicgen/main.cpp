// musicgen OUTPUT: writes the show's music as Ogg Vorbis.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "audio/tools/musicgen/ogg_encode.hpp"
#include "audio/tools/musicgen/synth.hpp"
#include "util/standard_descriptors.hpp"

int main(int argc, char** argv) {
  quill::openStandardDescriptors();
  namespace music = quill::audio::music;
  if (argc != 2) {
    std::fprintf(stderr, "usage: musicgen OUTPUT.ogg\n");
    return 1;
  }
  std::filesystem::path target = argv[1];
  // Eighty seconds of interleaved stereo frames, encoded as two channels at the shared sample rate
  // with vorbisenc quality 0.4.
  auto pcm = music::synthesiseShowMusic(music::kShowMusicFrames);
  auto ogg = quill::audio::encodeOggVorbis(pcm, 2, quill::audio::kSampleRate, 0.4f);
  // Empty when channels or rate are below one or vorbis_encode_init_vbr fails, so nothing is
  // written in that case.
  if (ogg.empty()) {
    std::fprintf(stderr, "musicgen: the encoder refused the parameters\n");
    return 1;
  }
  // Written beside the target and renamed, so a failed run never leaves half a file.
  std::filesystem::path temp = target;
  temp += ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(ogg.data()), static_cast<std::streamsize>(ogg.size()));
    // The stream state is checked after the write; the file closes when the block ends, before the
    // rename.
    if (!out) {
      std::fprintf(stderr, "musicgen: cannot write %s\n", temp.c_str());
      return 1;
    }
  }
  std::error_code ec;
  // The error_code overload reports failure through ec instead of throwing.
  std::filesystem::rename(temp, target, ec);
  if (ec) {
    std::fprintf(stderr, "musicgen: cannot rename to %s: %s\n", target.c_str(), ec.message().c_str());
    return 1;
  }
  return 0;
}
