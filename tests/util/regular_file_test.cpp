#include "util/regular_file.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "../common/lease_holder.hpp"
#include "../common/waiting_writer.hpp"

namespace quill {
namespace {

namespace fs = std::filesystem;

class RegularFile : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::path(::testing::TempDir()) / ("regular-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "folder");
    std::ofstream(dir / "plain") << "contents";
    fs::create_symlink(dir / "plain", dir / "link");
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  }
  void TearDown() override { fs::remove_all(dir); }

  fs::path dir;
};

TEST_F(RegularFile, OpensOnlyRegularFilesAndNeverWaits) {
  const struct {
    std::string path;
    std::optional<OpenFailure::Kind> refused;  // none: opened
    const char* text;
  } cases[] = {
      {"plain", std::nullopt, ""},
      {"link", std::nullopt, ""},
      {"missing", OpenFailure::Missing, "No such file or directory"},
      {"plain/below", OpenFailure::Missing, "Not a directory"},
      {"folder", OpenFailure::NotRegular, "not a regular file"},
      {"fifo", OpenFailure::NotRegular, "not a regular file"},  // no writer: open() would wait
      {"/dev/null", OpenFailure::NotRegular, "not a regular file"},
  };
  ::alarm(10);  // a blocking open ends the test instead of hanging it
  for (const auto& c : cases) {
    const std::string path = c.path.front() == '/' ? c.path : (dir / c.path).string();
    auto opened = openRegularFile(path);
    EXPECT_EQ(isRegularFile(path), !c.refused) << c.path;
    if (!c.refused) {
      ASSERT_TRUE(std::holds_alternative<FileHandle>(opened)) << c.path;
      char text[16] = {};
      EXPECT_EQ(std::fread(text, 1, sizeof text, std::get<FileHandle>(opened).get()), 8u) << c.path;
      EXPECT_STREQ(text, "contents");
      continue;
    }
    ASSERT_TRUE(std::holds_alternative<OpenFailure>(opened)) << c.path;
    EXPECT_EQ(std::get<OpenFailure>(opened).kind, *c.refused) << c.path;
    EXPECT_EQ(std::get<OpenFailure>(opened).text(), c.text) << c.path;
  }
  ::alarm(0);
}

// Opening a FIFO for reading releases a writer waiting in its open, so the
// FIFO is refused before any open, directly or through a link.
TEST_F(RegularFile, AFifoIsRefusedWithoutOpeningIt) {
  fs::create_symlink(dir / "fifo", dir / "fifolink");
  const test::WaitingWriter writer(dir / "fifo");
  ASSERT_TRUE(writer.waiting());
  for (const char* name : {"fifo", "fifolink"}) {
    auto opened = openRegularFile((dir / name).string());
    ASSERT_TRUE(std::holds_alternative<OpenFailure>(opened)) << name;
    EXPECT_EQ(std::get<OpenFailure>(opened).kind, OpenFailure::NotRegular) << name;
    EXPECT_TRUE(writer.waiting()) << name;
  }
}

// What was opened is checked again: a descriptor that is not a regular file
// is refused, and closed.
TEST_F(RegularFile, AnOpenedDescriptorIsCheckedAgain) {
  const struct {
    std::string path;
    int flags;
    std::optional<OpenFailure::Kind> refused;
  } cases[] = {
      {"plain", O_RDONLY, std::nullopt},
      {"fifo", O_RDWR, OpenFailure::NotRegular},  // O_RDWR opens a FIFO without waiting
      {"folder", O_RDONLY, OpenFailure::NotRegular},
      {"/dev/null", O_RDONLY, OpenFailure::NotRegular},
  };
  for (const auto& c : cases) {
    const std::string path = c.path.front() == '/' ? c.path : (dir / c.path).string();
    const int fd = ::open(path.c_str(), c.flags | O_CLOEXEC);
    ASSERT_GE(fd, 0) << c.path;
    auto adopted = adoptRegularFile(fd);
    if (!c.refused) {
      ASSERT_TRUE(std::holds_alternative<FileHandle>(adopted)) << c.path;
      EXPECT_EQ(::fileno(std::get<FileHandle>(adopted).get()), fd);
      EXPECT_EQ(::fcntl(fd, F_GETFL) & O_NONBLOCK, 0);
      continue;
    }
    ASSERT_TRUE(std::holds_alternative<OpenFailure>(adopted)) << c.path;
    EXPECT_EQ(std::get<OpenFailure>(adopted).kind, *c.refused) << c.path;
    EXPECT_EQ(::fcntl(fd, F_GETFD), -1) << c.path << " left open";
  }
}

// A file whose write lease another holds (a file server's client that
// caches it) is opened once the holder lets the lease go, as the plain open
// does, not refused at once.
TEST_F(RegularFile, ALeasedFileIsOpenedOnceTheLeaseIsLetGo) {
  const pid_t holder = test::holdLease(dir / "plain", F_WRLCK);
  if (holder < 0) GTEST_SKIP() << "no lease can be taken here (fs.leases-enable, or not the file's owner)";
  ::alarm(60);
  auto opened = openRegularFile((dir / "plain").string());
  ::alarm(0);
  EXPECT_TRUE(std::holds_alternative<FileHandle>(opened))
      << std::get<OpenFailure>(opened).text();
  EXPECT_EQ(test::waitChild(holder), 0) << "the lease was never broken";
}

// A FIFO swapped in between the look and the open is caught on the opened
// descriptor, and the open never waits for a writer. A race: without the
// check, a few of the opens in a run get the FIFO.
TEST_F(RegularFile, AFifoSwappedInAfterTheLookIsRefused) {
  std::atomic<bool> done{false};
  std::thread swapper([&] {
    const std::string a = (dir / "plain").string(), b = (dir / "fifo").string();
    while (!done) ::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE);
  });
  ::alarm(60);
  int opened = 0, refused = 0, wrong = 0;
  for (int i = 0; i < 100000; ++i) {
    auto got = openRegularFile((dir / "plain").string());
    if (auto* failure = std::get_if<OpenFailure>(&got)) {
      refused += failure->kind == OpenFailure::NotRegular;
      continue;
    }
    struct stat st {};
    ++opened;
    wrong += ::fstat(::fileno(std::get<FileHandle>(got).get()), &st) != 0 || !S_ISREG(st.st_mode);
  }
  ::alarm(0);
  done = true;
  swapper.join();
  EXPECT_EQ(wrong, 0);
  EXPECT_GT(opened, 0);
  EXPECT_GT(refused, 0);
}

}  // namespace
}  // namespace quill
