#include "files/atomic_file.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "test_support.hpp"

namespace quill::files {
namespace {

using namespace quill::files::testing;
namespace fs = std::filesystem;

// The id of a process that has ended.
pid_t endedProcess() {
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(0);
  ::waitpid(pid, nullptr, 0);
  return pid;
}

TEST(AtomicFile, AKilledWriterLeavesOnlyTheOldFile) {
  TempDir dir;
  const fs::path path = dir.path() / "saved.txt";
  writeBytes(path, bytesOf("old"));
  EXPECT_EXIT(
      {
        AtomicFile out(path.string());
        const auto bytes = noiseBytes(100000);
        out.write(bytes.data(), bytes.size());
        ::raise(SIGKILL);
      },
      ::testing::KilledBySignal(SIGKILL), "");
  EXPECT_EQ(entriesIn(dir.path()), std::vector<std::string>{"saved.txt"});
  EXPECT_EQ(readBytes(path), bytesOf("old"));
}

TEST(AtomicFile, RemovesTempFilesOfWritersThatNoLongerRun) {
  TempDir dir;
  const fs::path path = dir.path() / "saved.txt";
  const std::string dead = std::to_string(endedProcess());
  const std::string live = std::to_string(::getppid());
  for (const std::string& name :
       {"saved.txt.tmp" + dead + "-0", "saved.txt.tmp" + dead + "-7", "saved.txt.tmp" + live + "-0",
        "other.txt.tmp" + dead + "-0", "saved.txt.tmp" + dead, std::string("saved.txt.tmpx-0")}) {
    writeBytes(dir.path() / name, bytesOf("left over"));
  }
  AtomicFile out(path.string());
  out.write(bytesOf("new").data(), 3);
  out.commit();
  std::vector<std::string> kept{"other.txt.tmp" + dead + "-0", "saved.txt", "saved.txt.tmp" + dead,
                                "saved.txt.tmp" + live + "-0", "saved.txt.tmpx-0"};
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(entriesIn(dir.path()), kept);
  EXPECT_EQ(readBytes(path), bytesOf("new"));
}

}  // namespace
}  // namespace quill::files
