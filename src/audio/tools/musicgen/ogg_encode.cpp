/*
 * Encodes interleaved 16-bit samples into an in-memory Ogg Vorbis stream. The Encoder holds the
 * libvorbis and libogg state and clears it on scope exit. The three header packets are flushed to
 * pages first. Frames then go in chunks of 1024, each followed by draining blocks into packets and
 * packets into pages appended to the result. A zero-frame write ends the input, and the loop stops
 * after that final drain.
 */
#include "audio/tools/musicgen/ogg_encode.hpp"

#include <vorbis/vorbisenc.h>

#include <algorithm>

namespace quill::audio {
namespace {

void appendPage(std::vector<std::uint8_t>& out, const ogg_page& page) {
  out.insert(out.end(), page.header, page.header + page.header_len);
  out.insert(out.end(), page.body, page.body + page.body_len);
}

// The libvorbis encoder objects, released in reverse order.
struct Encoder {
  vorbis_info vi{};
  vorbis_comment vc{};
  vorbis_dsp_state vd{};
  vorbis_block vb{};
  ogg_stream_state os{};
  // Set only once analysis, block and stream are initialised, so an early return after a failed
  // vbr init clears just the info and comment.
  bool dsp = false;

  Encoder() {
    vorbis_info_init(&vi);
    vorbis_comment_init(&vc);
  }
  ~Encoder() {
    if (dsp) {
      ogg_stream_clear(&os);
      vorbis_block_clear(&vb);
      vorbis_dsp_clear(&vd);
    }
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
  }
};

}  // namespace

std::vector<std::uint8_t> encodeOggVorbis(const std::vector<std::int16_t>& samples, int channels, int rate,
                                          float quality) {
  std::vector<std::uint8_t> out;
  if (channels < 1 || rate < 1) return out;
  Encoder e;
  if (vorbis_encode_init_vbr(&e.vi, channels, rate, quality) != 0) return out;
  vorbis_comment_add_tag(&e.vc, "ENCODER", "quillborne musicgen");
  vorbis_analysis_init(&e.vd, &e.vi);
  vorbis_block_init(&e.vd, &e.vb);
  // A fixed serial number keeps the bytes identical from run to run.
  ogg_stream_init(&e.os, 0x51554c4c);
  e.dsp = true;

  ogg_packet header, comments, codebooks;
  vorbis_analysis_headerout(&e.vd, &e.vc, &header, &comments, &codebooks);
  ogg_stream_packetin(&e.os, &header);
  ogg_stream_packetin(&e.os, &comments);
  ogg_stream_packetin(&e.os, &codebooks);
  ogg_page page;
  while (ogg_stream_flush(&e.os, &page) != 0) appendPage(out, page);

  // Samples past the last whole frame are dropped: 5 samples in 2 channels give 2 frames.
  const std::size_t frames = samples.size() / static_cast<std::size_t>(channels);
  const std::size_t chunk = 1024;
  std::size_t done = 0;
  bool finished = false;
  while (!finished) {
    std::size_t n = std::min(chunk, frames - done);
    if (n == 0) {
      vorbis_analysis_wrote(&e.vd, 0);
    } else {
      float** buffer = vorbis_analysis_buffer(&e.vd, static_cast<int>(n));
      for (std::size_t i = 0; i < n; ++i) {
        for (int c = 0; c < channels; ++c) {
          // De-interleaves and scales into [-1, 1): -32768 becomes -1.0.
          buffer[c][i] = samples[(done + i) * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] / 32768.0f;
        }
      }
      vorbis_analysis_wrote(&e.vd, static_cast<int>(n));
      done += n;
    }
    while (vorbis_analysis_blockout(&e.vd, &e.vb) == 1) {
      vorbis_analysis(&e.vb, nullptr);
      vorbis_bitrate_addblock(&e.vb);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&e.vd, &packet) != 0) {
        ogg_stream_packetin(&e.os, &packet);
        while (ogg_stream_pageout(&e.os, &page) != 0) {
          appendPage(out, page);
          if (ogg_page_eos(&page) != 0) finished = true;
        }
      }
    }
    // Stops after the end-of-input drain even if no end-of-stream page was seen.
    if (n == 0) finished = true;
  }
  return out;
}

}  // namespace quill::audio
