// audio_probe as a whole process, on whatever device 1 is here (ALSA's
// "null" device at least).
#include <gtest/gtest.h>

#include <string>

#include "../common/process.hpp"

namespace quill::audio {
namespace {

TEST(AudioProbe, FailuresExitWithOneAndOneLineOnStandardError) {
  const std::string music = test::shellQuoted(QUILL_MUSIC_FILE);
  const struct {
    std::string arguments;
    const char* output;  // where standard output goes
    int status;
    std::string line;  // the whole of standard error
  } cases[] = {
      {music + " 0", "/dev/null", 0, ""},
      {music + " 0", "/dev/full", 1, "audio_probe: write error\n"},
      {"", "/dev/null", 1, "usage: audio_probe FILE SECONDS\n"},
      {music + " soon", "/dev/null", 1, "audio_probe: SECONDS must be a number from 0 to 86400\n"},
  };
  for (const auto& c : cases) {
    const std::string command = test::shellQuoted(QUILL_AUDIO_PROBE_EXE) + " " + c.arguments + " >" + c.output;
    const test::RunResult probe = test::run(command);
    EXPECT_EQ(probe.status, c.status) << command;
    EXPECT_EQ(probe.err, c.line) << command;
  }
}

}  // namespace
}  // namespace quill::audio
