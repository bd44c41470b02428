// Saves: whatever stands at the path is treated as a plain "open for writing,
// creating or truncating" would treat it, and a save that fails or is killed
// leaves the old file as it was.
#include "files/atomic_file.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <fstream>
#include <sstream>

#include "files/save_lock.hpp"
#include "files/temp_file.hpp"
#include "save_helpers.hpp"

namespace quill::files {
namespace {

using namespace quill::test;
namespace fs = std::filesystem;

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

// The link stays; the file it leads to is replaced as a whole, in its own
// folder, or made when it is not there yet.
TEST(AtomicFile, ASaveThroughASymbolicLinkReplacesTheFileItLeadsTo) {
  TempDir dir;
  const fs::path root = dir.path();
  fs::create_directory(root / "sub");
  const struct {
    std::string link;
    std::string leadsTo;
    std::string target;  // where the text lands
    bool exists;
  } cases[] = {
      {"same.txt", "target.txt", "target.txt", true},
      {"down.txt", "sub/target.txt", "sub/target.txt", true},
      {"sub/up.txt", "../up-target.txt", "up-target.txt", true},
      {"chain.txt", "sub/up.txt", "up-target.txt", true},
      {"absolute.txt", (root / "sub" / "absolute.txt").string(), "sub/absolute.txt", true},
      {"dangling.txt", "sub/new.txt", "sub/new.txt", false},
  };
  for (const auto& c : cases) {
    if (c.exists) writeBytes(root / c.target, bytesOf("old"));
    fs::create_symlink(c.leadsTo, root / c.link);
  }
  const std::vector<std::string> top = entriesIn(root);
  for (const auto& c : cases) {
    const ino_t before = c.exists ? statOf(root / c.target).st_ino : 0;
    replaceFile((root / c.link).string(), "new " + c.link);
    ASSERT_TRUE(fs::is_symlink(root / c.link)) << c.link;
    EXPECT_EQ(fs::read_symlink(root / c.link).string(), c.leadsTo);
    EXPECT_EQ(readText(root / c.target), "new " + c.link);
    EXPECT_NE(statOf(root / c.target).st_ino, before) << c.link << ": written in place";
  }
  EXPECT_EQ(entriesIn(root), top);
  EXPECT_EQ(entriesIn(root / "sub"), std::vector<std::string>({"absolute.txt", "new.txt", "target.txt", "up.txt"}));
}

TEST(AtomicFile, DevicesAndFifosAreWrittenThroughNeverReplaced) {
  TempDir dir;
  const fs::path fifo = dir.path() / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
  // Nobody reads: the save fails at once instead of waiting for a reader.
  EXPECT_EQ(inChild([&] {
              ::alarm(10);
              return trySave(fifo, "lost");
            }),
            1);
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  replaceFile(fifo.string(), "through the pipe");
  char got[64] = {};
  EXPECT_EQ(::read(reader, got, sizeof got), 16);
  EXPECT_STREQ(got, "through the pipe");
  ::close(reader);
  EXPECT_TRUE(S_ISFIFO(statOf(fifo).st_mode));

  // A null device of our own, never the system's.
  const fs::path null = dir.path() / "null";
  if (::mknod(null.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) != 0) {
    GTEST_SKIP() << "cannot make a device node here; the FIFO cases ran";
  }
  replaceFile(null.string(), "into nothing");
  EXPECT_TRUE(S_ISCHR(statOf(null).st_mode));
  EXPECT_EQ(statOf(null).st_rdev, ::makedev(1, 3));
  EXPECT_EQ(entriesIn(dir.path()), std::vector<std::string>({"fifo", "null"}));
}

// Every name sees the new text, and none sees any of it before the commit.
TEST(AtomicFile, AHardLinkedFileIsWrittenInPlaceOnCommit) {
  TempDir dir;
  const fs::path a = dir.path() / "a.txt", b = dir.path() / "b.txt";
  writeBytes(a, bytesOf("the old text"));
  fs::create_hard_link(a, b);
  const ino_t inode = statOf(a).st_ino;
  {
    AtomicFile dropped(a.string());
    dropped.write("dropped");
  }
  EXPECT_EQ(readText(b), "the old text");
  {
    AtomicFile out(a.string());
    out.write("new ");
    out.write("text");
    EXPECT_EQ(readText(b), "the old text");
    out.commit();
  }
  EXPECT_EQ(readText(b), "new text");
  EXPECT_EQ(statOf(b).st_ino, inode);
  EXPECT_EQ(statOf(b).st_nlink, 2u);

  // No room for the text (a file size limit, as a full disk): the old text stays.
  EXPECT_EQ(inChild([&] {
              std::signal(SIGXFSZ, SIG_IGN);
              const rlimit small{1000, 1000};
              ::setrlimit(RLIMIT_FSIZE, &small);
              return trySave(a, std::string(5000, 'x'));
            }),
            1);
  EXPECT_EQ(readText(b), "new text");
  EXPECT_EQ(entriesIn(dir.path()), std::vector<std::string>({"a.txt", "b.txt"}));
}

// As an unprivileged user in a folder everyone may write: a file the plain
// open could not write is refused and kept; one it could keeps its mode.
TEST(AtomicFile, ASaveTheUserCouldNotOpenIsRefusedAndModesAreKept) {
  TempDir dir;
  ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
  const bool root = ::geteuid() == 0;
  const struct {
    const char* name;
    mode_t mode;
    bool theirs;  // else another user's, which needs root to set up
    bool saves;
  } cases[] = {
      {"read-only.txt", 0444, true, false},
      {"private.txt", 0600, true, true},
      {"others.txt", 0644, false, false},
      {"shared.txt", 0666, false, true},
  };
  std::vector<std::string> names;
  for (const auto& c : cases) {
    if (!c.theirs && !root) continue;
    writeFile(dir.path() / c.name, "old", c.mode);
    if (c.theirs) giveToUnprivileged(dir.path() / c.name);
    names.push_back(c.name);
  }
  std::sort(names.begin(), names.end());
  for (const auto& c : cases) {
    if (!c.theirs && !root) continue;
    const fs::path path = dir.path() / c.name;
    EXPECT_EQ(inChild(
                  [&] {
                    ::umask(022);
                    return trySave(path, "new");
                  },
                  true),
              c.saves ? 0 : 1)
        << c.name;
    EXPECT_EQ(readText(path), c.saves ? "new" : "old") << c.name;
    EXPECT_EQ(statOf(path).st_mode & 07777, c.mode) << c.name;
  }
  EXPECT_EQ(entriesIn(dir.path()), names);

  // A new file takes the mode the user's mask gives.
  const mode_t mask = ::umask(027);
  replaceFile((dir.path() / "fresh.txt").string(), "new");
  ::umask(mask);
  EXPECT_EQ(statOf(dir.path() / "fresh.txt").st_mode & 07777, 0640u);

  // Root replaces another user's file as that user's, set-id bits and all.
  if (!root) GTEST_SKIP() << "owners are kept only where the process may set them";
  const fs::path given = dir.path() / "given";
  writeFile(given, "old", 0);
  giveToUnprivileged(given);
  ASSERT_EQ(::chmod(given.c_str(), 04750), 0);
  const ino_t before = statOf(given).st_ino;
  replaceFile(given.string(), "new");
  const struct stat after = statOf(given);
  EXPECT_NE(after.st_ino, before);
  EXPECT_EQ(after.st_uid, nobody);
  EXPECT_EQ(after.st_gid, nobody);
  EXPECT_EQ(after.st_mode & 07777, 04750u);
}

// Where a plain open succeeds, so does the save: however long the name, and
// in a folder where no temporary can be made or renamed (then in place).
TEST(AtomicFile, LongNamesAndFoldersThatTakeNoTemporary) {
  TempDir dir;
  for (const std::size_t length : {250, 255}) {
    const fs::path path = dir.path() / std::string(length, 'n');
    replaceFile(path.string(), "first");
    replaceFile(path.string(), "second");
    EXPECT_EQ(readText(path), "second") << length;
  }
  EXPECT_EQ(entriesIn(dir.path()).size(), 2u);

  ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
  const fs::path readOnly = dir.path() / "read-only";
  fs::create_directory(readOnly);
  writeFile(readOnly / "own.txt", "old", 0644);
  writeFile(readOnly / "locked.txt", "old", 0444);
  giveToUnprivileged(readOnly / "own.txt");
  giveToUnprivileged(readOnly / "locked.txt");
  ASSERT_EQ(::chmod(readOnly.c_str(), 0555), 0);
  const ino_t inode = statOf(readOnly / "own.txt").st_ino;
  const struct {
    const char* name;
    int status;
  } cases[] = {{"own.txt", 0}, {"locked.txt", 1}, {"missing.txt", 1}};
  for (const auto& c : cases) {
    EXPECT_EQ(inChild([&] { return trySave(readOnly / c.name, "new"); }, true), c.status) << c.name;
  }
  EXPECT_EQ(readText(readOnly / "own.txt"), "new");
  EXPECT_EQ(statOf(readOnly / "own.txt").st_ino, inode);
  EXPECT_EQ(readText(readOnly / "locked.txt"), "old");
  EXPECT_EQ(entriesIn(readOnly), std::vector<std::string>({"locked.txt", "own.txt"}));
  ASSERT_EQ(::chmod(readOnly.c_str(), 0755), 0);

  // In a sticky folder another user's file may be written but not renamed over.
  if (::geteuid() != 0) GTEST_SKIP() << "another user's file needs root to set up";
  const fs::path sticky = dir.path() / "sticky";
  fs::create_directory(sticky);
  ASSERT_EQ(::chmod(sticky.c_str(), 01777), 0);
  writeFile(sticky / "roots.txt", "old text", 0666);
  const ino_t rootsInode = statOf(sticky / "roots.txt").st_ino;
  EXPECT_EQ(inChild([&] { return trySave(sticky / "roots.txt", "new"); }, true), 0);
  EXPECT_EQ(readText(sticky / "roots.txt"), "new");
  EXPECT_EQ(statOf(sticky / "roots.txt").st_ino, rootsInode);
  EXPECT_EQ(statOf(sticky / "roots.txt").st_uid, 0u);
  EXPECT_EQ(entriesIn(sticky), std::vector<std::string>{"roots.txt"});
}

// A temporary nobody holds locked was left by a killed writer: the next save
// in its folder removes it, whatever file that save is for. One a live writer
// holds stays, whatever its process id looks like from here.
TEST(AtomicFile, TemporariesOfKilledWritersGoAndThoseOfLiveOnesStay) {
  TempDir dir;
  const int folder = ::open(dir.path().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(folder, 0);
  const std::string lookalike = std::string(tempPrefix) + "short";
  writeBytes(dir.path() / lookalike, bytesOf("not ours"));
  EXPECT_EQ(inChild([&] {
              const TempFile temp = makeNamedTemp(folder);
              if (temp.fd < 0 || ::write(temp.fd, "part", 4) != 4) return 1;
              ::raise(SIGKILL);
              return 2;
            }),
            128 + SIGKILL);
  const std::vector<std::string> left = entriesIn(dir.path());
  ASSERT_EQ(left.size(), 2u);
  EXPECT_TRUE(isTempName(left[0]) || isTempName(left[1]));

  int ready[2], hold[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(hold), 0);
  const pid_t live = startChild([&]() -> int {
    ::close(hold[1]);
    const TempFile temp = makeNamedTemp(folder);
    const std::string name = temp.name + "\n";
    if (::write(ready[1], name.data(), name.size()) != ssize_t(name.size())) ::_exit(1);
    char c;
    (void)::read(hold[0], &c, 1);  // until the test lets go
    ::_exit(0);  // ends with the temporary file still there
  });
  ::close(ready[1]);
  ::close(hold[0]);
  char name[64] = {};
  ASSERT_GT(::read(ready[0], name, sizeof name - 1), 0);
  ::close(ready[0]);
  const std::string liveTemp(name, std::strlen(name) - 1);
  EXPECT_TRUE(isTempName(liveTemp)) << liveTemp;

  replaceFile((dir.path() / "other.txt").string(), "saved");
  std::vector<std::string> expected{lookalike, liveTemp, "other.txt"};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(entriesIn(dir.path()), expected);

  ::close(hold[1]);
  waitChild(live);
  replaceFile((dir.path() / "other.txt").string(), "saved again");
  EXPECT_EQ(entriesIn(dir.path()), std::vector<std::string>({lookalike, "other.txt"}));
  ::close(folder);
}

// Whether the child is still running after a while.
bool stillRunningAfterAWhile(pid_t pid, int& status) {
  for (int tries = 0; tries < 300; ++tries) {
    if (::waitpid(pid, &status, WNOHANG) == pid) return false;
    ::usleep(1000);
  }
  return true;
}

// Two of our saves of a file written in place take turns, so it never ends
// up holding a mix of two texts: the second waits while the first writes.
TEST(AtomicFile, SavesInPlaceTakeTurns) {
  TempDir dir;
  const fs::path a = dir.path() / "a.txt";
  writeBytes(a, bytesOf("old"));
  fs::create_hard_link(a, dir.path() / "b.txt");
  const int first = ::open(a.c_str(), O_WRONLY | O_CLOEXEC);
  ASSERT_FALSE(lockForSaving(first));  // as a save of ours in the middle of its write
  const pid_t second = startChild([&] {
    ::close(first);  // the lock stays with the test
    return trySave(a, "second text");
  });
  int status = 0;
  const bool waiting = stillRunningAfterAWhile(second, status);
  const bool ended = !waiting;
  EXPECT_TRUE(waiting) << "the second save did not wait";
  EXPECT_EQ(readText(dir.path() / "b.txt"), ended ? "second text" : "old");
  ::close(first);
  if (!ended) ::waitpid(second, &status, 0);
  EXPECT_EQ(exitStatusOf(status), 0);
  EXPECT_EQ(readText(dir.path() / "b.txt"), "second text");
}

// A save that fails for its path gives the reason a plain open for writing
// would give, so that its message reads the same either way.
TEST(AtomicFile, AFailedSaveGivesThePlainOpensReason) {
  TempDir dir;
  fs::create_directory(dir.path() / "dir");
  writeBytes(dir.path() / "file", bytesOf("old"));
  const std::string root = dir.path().string();
  const std::string paths[] = {
      "",
      root + "/missing/",
      root + "/missing/.",
      root + "/missing/..",
      root + "/missing/x/",
      root + "/missing/new.txt",
      root + "/dir",
      root + "/dir/",
      root + "/dir/.",
      root + "/.",
      root + "/file/",
      root + "/file/x",
  };
  for (const std::string& path : paths) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    const std::string reason = std::strerror(errno);
    if (fd >= 0) ::close(fd);
    ASSERT_LT(fd, 0) << "the plain open takes " << path;
    EXPECT_EQ(saveFailure(path, "new"), "cannot write " + path + ": " + reason) << path;
  }
  EXPECT_EQ(entriesIn(dir.path()), std::vector<std::string>({"dir", "file"}));
  EXPECT_TRUE(entriesIn(dir.path() / "dir").empty());
}

}  // namespace
}  // namespace quill::files
