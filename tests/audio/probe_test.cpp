// audio_probe as a whole process, on whatever device 1 is here (ALSA's
// "null" device at least).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace quill::audio {
namespace {

TEST(AudioProbe, FailuresExitWithOneAndOneLineOnStandardError) {
  const std::string errors = ::testing::TempDir() + std::to_string(::getpid()) + "-probe_errors.txt";
  const std::string music = QUILL_MUSIC_FILE;
  const struct {
    std::string arguments;
    const char* output;  // where standard output goes
    int status;
    std::string line;  // the whole of standard error
  } cases[] = {
      {"'" + music + "' 0", "/dev/null", 0, ""},
      {"'" + music + "' 0", "/dev/full", 1, "audio_probe: write error\n"},
      {"", "/dev/null", 1, "usage: audio_probe FILE SECONDS\n"},
      {"'" + music + "' soon", "/dev/null", 1, "audio_probe: SECONDS must be a number from 0 to 86400\n"},
  };
  for (const auto& c : cases) {
    const std::string command = "'" + std::string(QUILL_AUDIO_PROBE_EXE) + "' " + c.arguments + " >" +
                                c.output + " 2>'" + errors + "'";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == c.status) << command;
    std::ifstream in(errors);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.line) << command;
  }
  std::remove(errors.c_str());
}

}  // namespace
}  // namespace quill::audio
