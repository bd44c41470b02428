// Temporaries beside a saved file: made and named without /proc where need
// be, and the cleanup of those that killed saves left: it judges a regular
// file without reading it and leaves everything else with such a name alone,
// unopened.
#include "files/temp_file.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/inotify.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <csignal>
#include <set>
#include <string>

#include "injected_faults.hpp"
#include "save_helpers.hpp"

namespace quill::files {
namespace {

using namespace quill::test;

constexpr int cannotUnmount = 77;

TEST(TempFile, WithoutProcASaveStillReplacesTheFile) {
  TempDir dir;
  const fs::path path = dir.path() / "saved.txt";
  writeFile(path, "old", 0640);
  const ino_t inode = statOf(path).st_ino;
  {
    const InjectedFault noProc(Fault::NoProc);
    EXPECT_EQ(saveFailure(path, "new"), "");
    EXPECT_GT(noProc.hits(), 0) << "the save never looked at /proc";
  }
  EXPECT_EQ(readText(path), "new");
  EXPECT_NE(statOf(path).st_ino, inode) << "written in place, not replaced";
  EXPECT_EQ(statOf(path).st_mode & 07777, 0640u);
  EXPECT_EQ(entriesIn(dir.path()), std::vector<std::string>{"saved.txt"});

  // And with /proc gone for real, in a mount namespace of the child's own.
  const int status = inChild([&] {
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::umount2("/proc", MNT_DETACH) != 0) {
      return cannotUnmount;
    }
    return ::access("/proc/self/fd", F_OK) == 0 ? cannotUnmount : trySave(path, "newer");
  });
  if (status == cannotUnmount) GTEST_SKIP() << "cannot unmount /proc in a namespace here; the injected form ran";
  EXPECT_EQ(status, 0);
  EXPECT_EQ(readText(path), "newer");
  EXPECT_EQ(entriesIn(dir.path()), std::vector<std::string>{"saved.txt"});
}

// A save of a write-only file killed between giving its temporary the final
// mode and the rename: its owner's next save in the folder removes it,
// though nobody may read it.
TEST(TempFile, AStaleTemporaryThatNobodyMayReadIsRemoved) {
  TempDir dir;
  ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
  const int folder = ::open(dir.path().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(folder, 0);
  EXPECT_EQ(inChild(
                [&] {
                  const TempFile temp = makeNamedTemp(folder);
                  if (temp.fd < 0 || ::fchmod(temp.fd, 0200) != 0) return 1;
                  ::raise(SIGKILL);
                  return 2;
                },
                true),
            128 + SIGKILL);
  ::close(folder);
  ASSERT_EQ(entriesIn(dir.path()).size(), 1u);
  EXPECT_EQ(inChild([&] { return trySave(dir.path() / "other.txt", "saved"); }, true), 0);
  EXPECT_EQ(entriesIn(dir.path()), std::vector<std::string>{"other.txt"});
}

// Whose files the cleanup may take: only stale temporaries of the user who
// cleans, never the file being saved, another user's (root may remove
// anything, even in a sticky folder such as /tmp) or one whose writer lives.
TEST(TempFile, TheCleanupRemovesOnlyTheCleanersStaleTemporaries) {
  enum class Kind { Stale, BeingSaved, Live };
  const struct {
    const char* what;
    Kind kind;
    bool byUnprivileged;  // cleaned by the unprivileged user, else by us
    bool theirs;          // owned by the other one of the two
    mode_t folderMode;
    bool removed;
  } cases[] = {
      {"a stale temporary", Kind::Stale, false, false, 0777, true},
      {"an unprivileged user's stale temporary", Kind::Stale, true, false, 0777, true},
      {"the file being saved", Kind::BeingSaved, false, false, 0777, false},
      {"another user's, cleaned by root in a sticky folder", Kind::Stale, false, true, 01777, false},
      {"root's, in a folder the unprivileged cleaner may write", Kind::Stale, true, true, 0777, false},
      {"a live temporary, locked by its writer", Kind::Live, false, false, 0777, false},
  };
  bool skipped = false;
  for (const auto& c : cases) {
    if ((c.byUnprivileged || c.theirs) && ::geteuid() != 0) {
      skipped = true;
      continue;
    }
    TempDir dir;
    ASSERT_EQ(::chmod(dir.path().c_str(), c.folderMode), 0);
    const int folder = ::open(dir.path().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(folder, 0);
    TempFile live;
    std::string name = std::string(tempPrefix) + "candidateaaa";
    if (c.kind == Kind::Live) {
      live = makeNamedTemp(folder, 0644);
      ASSERT_GE(live.fd, 0) << c.what;
      name = live.name;
    } else {
      writeFile(dir.path() / name, "text", 0644);
    }
    ASSERT_TRUE(isTempName(name)) << name;
    if (c.byUnprivileged != c.theirs) giveToUnprivileged(dir.path() / name);
    const int own = c.kind == Kind::BeingSaved ? ::open((dir.path() / name).c_str(), O_RDONLY | O_CLOEXEC) : -1;
    EXPECT_EQ(inChild(
                  [&] {
                    removeStaleTemps(folder, own);
                    return 0;
                  },
                  c.byUnprivileged),
              0)
        << c.what;
    EXPECT_EQ(entriesIn(dir.path()).size(), c.removed ? 0u : 1u) << c.what;
    for (const int fd : {own, live.fd, folder}) {
      if (fd >= 0) ::close(fd);
    }
  }
  if (skipped) GTEST_SKIP() << "the cases of two users need root; only this user's ran";
}

// A file may have a temporary's name itself: a save of it keeps it and ends
// with the new text under that name, replaced or, having a second name,
// written in place.
TEST(TempFile, ASaveToAFileWithATemporarysNameKeepsIt) {
  for (const bool secondName : {false, true}) {
    TempDir dir;
    const std::string name = std::string(tempPrefix) + "bbbbbbbbbbbb";
    const fs::path path = dir.path() / name;
    writeFile(path, "precious", 0644);
    std::vector<std::string> names{name};
    if (secondName) {
      fs::create_hard_link(path, dir.path() / "other.txt");
      names.push_back("other.txt");
    }
    EXPECT_EQ(saveFailure(path, "new text"), "") << "second name: " << secondName;
    EXPECT_EQ(entriesIn(dir.path()), names) << "second name: " << secondName;
    for (const std::string& each : names) EXPECT_TRUE(holds(dir.path() / each, "new text"));
  }
}

// The names of the entries in dir that were opened, from an inotify watch.
class OpenWatch {
 public:
  explicit OpenWatch(const fs::path& dir) : fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    if (fd_ < 0 || ::inotify_add_watch(fd_, dir.c_str(), IN_OPEN) < 0) std::abort();
  }
  ~OpenWatch() { ::close(fd_); }
  OpenWatch(const OpenWatch&) = delete;
  OpenWatch& operator=(const OpenWatch&) = delete;

  std::set<std::string> opened() const {
    std::set<std::string> names;
    alignas(inotify_event) char buffer[1 << 16];
    for (ssize_t n; (n = ::read(fd_, buffer, sizeof buffer)) > 0;) {
      for (char* at = buffer; at < buffer + n;) {
        const auto* event = reinterpret_cast<const inotify_event*>(at);
        if (event->len > 0) names.insert(event->name);
        at += sizeof(inotify_event) + event->len;
      }
    }
    return names;
  }

 private:
  int fd_;
};

// Names a temporary could have, on things that are not ours: the cleanup
// looks at them without opening them and leaves them be.
TEST(TempFile, TheCleanupOpensAndRemovesOnlyRegularFiles) {
  TempDir dir;
  const fs::path root = dir.path();
  const std::string prefix(tempPrefix);
  const std::string fifo = prefix + "fifoaaaaaaaa", device = prefix + "deviceaaaaaa", link = prefix + "linkaaaaaaaa",
                    folder = prefix + "folderaaaaaa", stale = prefix + "staleaaaaaaa";
  ASSERT_EQ(::mkfifo((root / fifo).c_str(), 0666), 0);
  const bool madeDevice = ::mknod((root / device).c_str(), S_IFCHR | 0666, ::makedev(1, 3)) == 0;
  writeBytes(root / "target.txt", bytesOf("not ours"));
  fs::create_symlink("target.txt", root / link);
  fs::create_directory(root / folder);
  writeBytes(root / stale, bytesOf("left by a killed save"));
  for (const std::string& name : {fifo, device, link, folder, stale}) ASSERT_TRUE(isTempName(name)) << name;

  std::set<std::string> opened;
  {
    const OpenWatch watch(root);
    replaceFile((root / "saved.txt").string(), "saved");
    opened = watch.opened();
  }
  EXPECT_EQ(opened.count(stale), 1u) << "the cleanup did not look at the stale temporary";
  for (const std::string& name : {fifo, device, link, folder, std::string("target.txt")}) {
    EXPECT_EQ(opened.count(name), 0u) << name << " was opened";
  }
  std::vector<std::string> left{fifo, link, folder, "saved.txt", "target.txt"};
  if (madeDevice) left.push_back(device);
  std::sort(left.begin(), left.end());
  EXPECT_EQ(entriesIn(root), left);
}

}  // namespace
}  // namespace quill::files
