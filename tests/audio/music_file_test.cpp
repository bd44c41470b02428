// Opening the music file: only a regular file is decoded, and nothing else
// may make the open wait (the show's window is already up by then).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "audio/backend.hpp"
#include "audio/vorbis_source.hpp"
#include "ogg_fixture.hpp"

namespace quill::audio {
namespace {

namespace fs = std::filesystem;

TEST(MusicFile, OnlyARegularFileIsOpened) {
  const std::string music = test::writeTempFile("music.ogg", test::sineOgg(4410, 2));
  const fs::path dir = fs::path(::testing::TempDir()) / ("music-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "folder");
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);

  int error = 0;
  EXPECT_NE(VorbisSource::openFile(music, error), nullptr);
  ::alarm(10);  // an open that waits ends the test instead of hanging it
  for (const std::string& path : {(dir / "fifo").string(), (dir / "folder").string(),
                                 std::string("/dev/zero"), (dir / "missing").string()}) {
    error = 0;
    EXPECT_EQ(VorbisSource::openFile(path, error), nullptr) << path;
    EXPECT_EQ(error, kAudioFileOpenFailed) << path;
  }
  ::alarm(0);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace quill::audio
