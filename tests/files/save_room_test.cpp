// Saves written in place where the file system cannot reserve room ahead
// (ext2 and ext3 have no fallocate, nor have some network file systems): the
// old text is never overwritten before the room for the whole new text is
// certain, so a full disk fails the save with the old text whole.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/magic.h>
#include <sys/resource.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "injected_faults.hpp"
#include "save_helpers.hpp"

namespace quill::files {
namespace {

using namespace quill::test;

std::string noiseText(std::size_t n, std::uint32_t seed) {
  const auto bytes = noiseBytes(n, seed);
  return {bytes.begin(), bytes.end()};
}

// Whether the file system holding path is one of those where writing over a
// file's own blocks takes no new room (ext2 to ext4, XFS).
bool rewritesWhereItStands(const fs::path& path) {
  struct statfs st {};
  return ::statfs(path.c_str(), &st) == 0 && (st.f_type == EXT2_SUPER_MAGIC || st.f_type == XFS_SUPER_MAGIC);
}

// A save in a child that runs out of room at `limit` bytes of file (a file
// size limit stands for a full disk); its status as trySave gives it.
int saveWithin(off_t limit, const fs::path& path, const std::string& text) {
  return inChild([&] {
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit small{rlim_t(limit), rlim_t(limit)};
    ::setrlimit(RLIMIT_FSIZE, &small);
    return trySave(path, text);
  });
}

TEST(SaveRoom, WithoutFallocateTheOldTextStaysUntilTheRoomIsCertain) {
  TempDir dir;
  const fs::path a = dir.path() / "a.txt", b = dir.path() / "b.txt";
  const std::string old = noiseText(600, 1);
  writeBytes(a, bytesOf(old));
  fs::create_hard_link(a, b);
  const ino_t inode = statOf(a).st_ino;
  const InjectedFault noFallocate(Fault::NoFallocate);

  // Room for 1000 bytes and a text of 5000: nothing of it may land.
  EXPECT_EQ(saveWithin(1000, a, std::string(5000, 'x')), 1);
  EXPECT_TRUE(holds(b, old));
  EXPECT_GT(noFallocate.hits(), 0) << "the save never asked for room";

  // A hole in the old file would take new room when written over.
  const fs::path sparse = dir.path() / "sparse.txt", other = dir.path() / "sparse-link.txt";
  writeBytes(sparse, bytesOf("head"));
  ASSERT_EQ(::truncate(sparse.c_str(), 1 << 20), 0);
  fs::create_hard_link(sparse, other);
  EXPECT_EQ(saveFailure(sparse, std::string(100000, 'y')), "cannot write " + sparse.string() + ": " + std::strerror(EOPNOTSUPP));
  std::string sparseText(1 << 20, '\0');
  sparseText.replace(0, 4, "head");
  EXPECT_TRUE(holds(other, sparseText));

  if (!rewritesWhereItStands(dir.path())) {
    GTEST_SKIP() << "the scratch folder's file system is not one known to write over a block where it stands, "
                    "so no save there is written in place without fallocate";
  }
  // Where it fits, the text grows past the old end first and then overwrites.
  const std::string longer = noiseText(900, 2);
  EXPECT_EQ(saveWithin(1000, a, longer), 0);
  EXPECT_TRUE(holds(b, longer));
  EXPECT_EQ(statOf(a).st_ino, inode);
  const std::string shorter = noiseText(300, 3);
  EXPECT_EQ(saveWithin(1000, a, shorter), 0);
  EXPECT_TRUE(holds(b, shorter));
  EXPECT_EQ(entriesIn(dir.path()), std::vector<std::string>({"a.txt", "b.txt", "sparse-link.txt", "sparse.txt"}));
}

// The probe that found the fault, on a real ext2 disk: a hard-linked file of
// 300 kB, filler that leaves about 100 kB, then saves of 600 and 350 kB; and
// a file written in place because its folder is read-only.
TEST(SaveRoom, OnAFullExt2DiskAFailedSaveKeepsTheOldText) {
  if (::geteuid() != 0) GTEST_SKIP() << "a loop mount needs root; the injected form ran";
  TempDir dir;
  ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
  const Ext2Mount disk(dir.path() / "disk.img", dir.path() / "disk", 1600);
  if (!disk.mounted()) GTEST_SKIP() << "cannot mount an ext2 image here (" << disk.why() << "); the injected form ran";
  const fs::path root = dir.path() / "disk";
  const fs::path a = root / "a.txt", b = root / "b.txt";
  const std::string old = noiseText(300000, 1);
  writeBytes(a, bytesOf(old));
  fs::create_hard_link(a, b);
  const ino_t inode = statOf(a).st_ino;
  fs::create_directory(root / "read-only");
  const fs::path c = root / "read-only" / "c.txt";
  writeFile(c, "the old text", 0644);
  giveToUnprivileged(c);
  ASSERT_EQ(::chmod((root / "read-only").c_str(), 0555), 0);
  ASSERT_GT(roomLeft(root), 150000u);
  writeBytes(root / "filler", std::vector<std::uint8_t>(roomLeft(root) - 100000));
  ASSERT_LT(roomLeft(root), 120000u);

  EXPECT_EQ(inChild([&] { return trySave(c, noiseText(300000, 3)); }, true), 1);
  EXPECT_EQ(readText(c).substr(0, 100), "the old text");
  EXPECT_EQ(saveFailure(a, noiseText(600000, 2)), "cannot write " + a.string() + ": " + std::strerror(ENOSPC));
  EXPECT_TRUE(holds(b, old));

  const std::string fits = noiseText(350000, 4);
  EXPECT_EQ(saveFailure(a, fits), "");
  EXPECT_TRUE(holds(b, fits));
  EXPECT_EQ(statOf(a).st_ino, inode);
  EXPECT_EQ(entriesIn(root), std::vector<std::string>({"a.txt", "b.txt", "filler", "lost+found", "read-only"}));
}

}  // namespace
}  // namespace quill::files
