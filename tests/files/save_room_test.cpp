// Saves written in place: the old text is never overwritten before the room
// for the whole new text is certain, so a full disk fails the save with the
// old file as it was. Reserving that room never changes the file, and where
// writing over the old bytes could itself need room (a hole, a block shared
// with another file, a copy-on-write file system) the save is refused.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/magic.h>
#include <sys/resource.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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
  const std::string old = noiseText(600, 1);
  const HardLinkedFile file(old);
  const TempDir& dir = file.dir;
  const fs::path &a = file.a, &b = file.b;
  const ino_t inode = statOf(a).st_ino;
  const InjectedFault noFallocate(Fault::NoFallocate);

  // Room for 1000 bytes and a text of 5000: nothing of it may land.
  EXPECT_EQ(saveWithin(1000, a, std::string(5000, 'x')), 1);
  EXPECT_TRUE(holds(b, old));

  // A hole in the old file would take new room when written over.
  const fs::path sparse = dir.path() / "sparse.txt", other = dir.path() / "sparse-link.txt";
  writeBytes(sparse, bytesOf("head"));
  ASSERT_EQ(::truncate(sparse.c_str(), 1 << 20), 0);
  fs::create_hard_link(sparse, other);
  EXPECT_EQ(saveFailure(sparse, std::string(100000, 'y')),
            "cannot write " + sparse.string() + ": " + overwriteNeedsRoom);
  std::string sparseText(1 << 20, '\0');
  sparseText.replace(0, 4, "head");
  EXPECT_TRUE(holds(other, sparseText));
  EXPECT_GT(noFallocate.hits(), 0) << "the save never asked for room";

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
  TempDir dir;
  ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
  const LoopMount disk(dir.path(), "mkfs.ext2 -q -F -m 0 -b 1024", 1600);
  if (!disk.mounted()) GTEST_SKIP() << "no ext2 disk: " << disk.why() << "; the injected form ran";
  const fs::path& root = disk.root();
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

// On ext2, which cannot reserve room, the file's own blocks decide: a hole
// anywhere in the old text (before its first data, between two runs of it,
// or at its end) would take new room when written over, so the save is
// refused; a file with no hole is written in place.
TEST(SaveRoom, OnExt2AHoleAnywhereInTheOldTextRefusesTheSave) {
  TempDir dir;
  const LoopMount disk(dir.path(), "mkfs.ext2 -q -F -m 0 -b 1024", 4096);
  if (!disk.mounted()) GTEST_SKIP() << "no ext2 disk: " << disk.why();
  constexpr off_t length = 256 << 10;
  const struct {
    const char* name;
    std::vector<std::pair<off_t, off_t>> data;  // [from, to) runs; the rest is hole
    bool refused;
  } cases[] = {
      {"hole first", {{128 << 10, length}}, true},
      {"hole between", {{0, 64 << 10}, {192 << 10, length}}, true},
      {"hole last", {{0, 64 << 10}}, true},
      {"no hole", {{0, length}}, false},
  };
  for (const auto& c : cases) {
    const fs::path a = disk.root() / "a.txt", b = disk.root() / "b.txt";
    std::string old(length, '\0');
    for (const auto& [from, to] : c.data) old.replace(from, to - from, noiseText(to - from, 1), 0, to - from);
    {
      const int fd = ::open(a.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      ASSERT_GE(fd, 0);
      for (const auto& [from, to] : c.data) ASSERT_EQ(::pwrite(fd, old.data() + from, to - from, from), to - from);
      ASSERT_EQ(::ftruncate(fd, length), 0);
      ASSERT_EQ(::fsync(fd), 0);
      ::close(fd);
    }
    fs::create_hard_link(a, b);
    const std::string text = noiseText(length + 1000, 2);
    EXPECT_EQ(saveFailure(a, text), c.refused ? "cannot write " + a.string() + ": " + overwriteNeedsRoom : "")
        << c.name;
    EXPECT_TRUE(holds(b, c.refused ? old : text)) << c.name;
    fs::remove(a);
    fs::remove(b);
  }
}

// The probe that found the fault: a file of 98 bytes in a folder its user may
// not change, and a hard-linked one of 300 kB, on an ext4 disk with about
// 100 kB left. Each failed save leaves its file as it was, length included,
// and gives back the room it reserved.
TEST(SaveRoom, OnAFullExt4DiskAFailedSaveLeavesTheOldFileAsItWas) {
  TempDir dir;
  ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
  const LoopMount disk(dir.path(), "mkfs.ext4 -q -F -m 0 -b 1024", 4096);
  if (!disk.mounted()) GTEST_SKIP() << "no ext4 disk: " << disk.why();
  const fs::path& root = disk.root();
  const fs::path params = root / "Rec" / "params.txt", a = root / "a.txt", b = root / "b.txt";
  const std::string oldParams = noiseText(98, 1), oldA = noiseText(300000, 2);
  fs::create_directory(root / "Rec");
  writeFile(params, oldParams, 0644);
  giveToUnprivileged(params);
  ASSERT_EQ(::chmod((root / "Rec").c_str(), 0555), 0);
  writeBytes(a, bytesOf(oldA));
  fs::create_hard_link(a, b);
  ASSERT_GT(roomLeft(root), 150000u);
  writeBytes(root / "filler", std::vector<std::uint8_t>(roomLeft(root) - 100000));
  const std::uint64_t left = roomLeft(root);
  ASSERT_LT(left, 120000u);

  const auto failsForLackOfRoom = [](const fs::path& path, std::size_t length) {
    return saveFailure(path, noiseText(length, 3)) == "cannot write " + path.string() + ": " + std::strerror(ENOSPC);
  };
  EXPECT_EQ(inChild([&] { return failsForLackOfRoom(params, 200000) ? 0 : 1; }, true), 0);
  EXPECT_TRUE(holds(params, oldParams));
  EXPECT_TRUE(failsForLackOfRoom(a, 600000));
  EXPECT_TRUE(holds(b, oldA));
  EXPECT_GE(roomLeft(root) + 4096, left) << "the room reserved for the failed saves was kept";

  const std::string fits = noiseText(350000, 5);
  EXPECT_EQ(saveFailure(a, fits), "");
  EXPECT_TRUE(holds(b, fits));
}

// A disk too full for a second copy of the text: as the plain open needs
// none, the file takes the text in place where it fits in the old file's
// blocks and the room left, and keeps its old text where it does not.
TEST(SaveRoom, OnADiskTooFullForATemporaryTheFileTakesTheTextInPlace) {
  TempDir dir;
  const LoopMount disk(dir.path(), "mkfs.ext4 -q -F -m 0 -b 1024", 4096);
  if (!disk.mounted()) GTEST_SKIP() << "no ext4 disk: " << disk.why();
  const fs::path& root = disk.root();
  const fs::path a = root / "a.txt";
  writeBytes(a, bytesOf(noiseText(300000, 1)));
  const ino_t inode = statOf(a).st_ino;
  ASSERT_GT(roomLeft(root), 150000u);
  writeBytes(root / "filler", std::vector<std::uint8_t>(roomLeft(root) - 100000));
  ASSERT_LT(roomLeft(root), 120000u);

  const std::string fits = noiseText(350000, 2);
  EXPECT_EQ(saveFailure(a, fits), "");
  EXPECT_TRUE(holds(a, fits));
  EXPECT_EQ(statOf(a).st_ino, inode);
  EXPECT_EQ(saveFailure(a, noiseText(600000, 3)), "cannot write " + a.string() + ": " + std::strerror(ENOSPC));
  EXPECT_TRUE(holds(a, fits));
  EXPECT_EQ(entriesIn(root), std::vector<std::string>({"a.txt", "filler", "lost+found"}));
}

// A failed in-place save that wrote nothing over the old text leaves the
// file as it found it: trying the cut and reserving the room drop a set-id
// bit and capabilities and move the times, which the file gets back. Its
// owner saves it, or root, who alone may give capabilities back, and fails
// only once it has tried: writing over a hole could need room, and nothing
// can be reserved.
TEST(SaveRoom, AFailedSaveInPlaceGivesTheFileBackWhatTryingTook) {
  if (::geteuid() != 0) GTEST_SKIP() << "a save by a user without CAP_FSETID needs root to set up";
  const struct {
    const char* name;
    bool byOwner;  // the unprivileged owner saves, else root
  } cases[] = {{"its owner", true}, {"root", false}};
  for (const auto& c : cases) {
    const HardLinkedFile file(noiseText(600, 1));
    if (!rewritesWhereItStands(file.dir.path())) {
      GTEST_SKIP() << "the scratch folder's file system is refused before anything is tried";
    }
    ASSERT_EQ(::chmod(file.dir.path().c_str(), 0755), 0);
    ASSERT_EQ(::truncate(file.a.c_str(), 1 << 20), 0);
    const std::string old = readText(file.a);
    giveToUnprivileged(file.a);
    ASSERT_EQ(::chmod(file.a.c_str(), 04755), 0);
    if (!c.byOwner) {
      ASSERT_TRUE(giveCapability(file.a));
    }
    const timespec then[2] = {{1577836800, 0}, {1577836800, 0}};  // 2020-01-01
    ASSERT_EQ(::utimensat(AT_FDCWD, file.a.c_str(), then, 0), 0);
    const InjectedFault noFallocate(Fault::NoFallocate);
    const int status = inChild([&] { return trySave(file.a, noiseText(5000, 2)); }, c.byOwner);
    EXPECT_GT(noFallocate.hits(), 0) << c.name << ": refused before it tried";
    EXPECT_EQ(status, 1) << c.name;
    EXPECT_TRUE(holds(file.b, old)) << c.name;
    EXPECT_EQ(statOf(file.a).st_mode & 07777, 04755u) << c.name;
    EXPECT_EQ(statOf(file.a).st_mtim.tv_sec, then[1].tv_sec) << c.name;
    EXPECT_EQ(hasCapability(file.a), !c.byOwner) << c.name;
  }
}

// A save that can be refused without touching the file is refused first: a
// user who may write the file but not give back what trying takes (a member
// of its group, here) leaves it with its set-id bits, capabilities and times.
// It fails for the file size limit, or on tmpfs, where writing over the old
// text could always need room.
TEST(SaveRoom, ASaveRefusedBeforeItTriesLeavesTheFileUntouched) {
  if (::geteuid() != 0) GTEST_SKIP() << "a file of root's that another user may write needs root to set up";
  const struct {
    const char* name;
    bool onTmpfs;  // else: over the file size limit
  } cases[] = {{"over the size limit", false}, {"on tmpfs", true}};
  for (const auto& c : cases) {
    TempDir dir;
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    const fs::path root = dir.path() / "disk";
    fs::create_directory(root);
    if (c.onTmpfs && run("mount -t tmpfs -o size=4m tmpfs " + shellQuoted(root.string())).status != 0) {
      GTEST_SKIP() << "cannot mount a tmpfs here";
    }
    const fs::path a = root / "a", b = root / "b";
    writeBytes(a, bytesOf(noiseText(600, 1)));
    fs::create_hard_link(a, b);
    ASSERT_EQ(::chown(a.c_str(), 0, nobody), 0);
    ASSERT_EQ(::chmod(a.c_str(), 06775), 0);
    ASSERT_TRUE(giveCapability(a));
    const timespec then[2] = {{1577836800, 0}, {1577836800, 0}};  // 2020-01-01
    ASSERT_EQ(::utimensat(AT_FDCWD, a.c_str(), then, 0), 0);
    const int status = inChild(
        [&] {
          std::signal(SIGXFSZ, SIG_IGN);
          const rlimit small{rlim_t(1000), rlim_t(1000)};
          if (!c.onTmpfs) ::setrlimit(RLIMIT_FSIZE, &small);
          return trySave(a, noiseText(5000, 2));
        },
        true);
    EXPECT_EQ(status, 1) << c.name;
    EXPECT_TRUE(holds(b, noiseText(600, 1))) << c.name;
    EXPECT_EQ(statOf(a).st_mode & 07777, 06775u) << c.name;
    EXPECT_EQ(statOf(a).st_mtim.tv_sec, then[1].tv_sec) << c.name;
    EXPECT_TRUE(hasCapability(a)) << c.name;
    if (c.onTmpfs) run("umount " + shellQuoted(root.string()));
  }
}

// A save killed between reserving the room and writing the first byte: the
// file is the old one, byte for byte.
TEST(SaveRoom, AKillRightAfterTheReservationLeavesTheOldFile) {
  const std::string old = noiseText(5000, 1);
  const HardLinkedFile file(old);
  const InjectedFault kill(Fault::KillAfterFallocate);
  EXPECT_EQ(inChild([&] { return trySave(file.a, noiseText(20000, 2)); }), 128 + SIGKILL);
  EXPECT_GT(kill.hits(), 0) << "the save never reserved room";
  EXPECT_TRUE(holds(file.b, old));
}

// Where an overwrite takes new blocks (btrfs always, XFS for blocks shared
// with a reflinked copy), fallocate over the old blocks reserves nothing, so
// a save that must be written in place is refused and keeps the old text.
// A file that can be replaced is saved all the same.
TEST(SaveRoom, WhereWritingOverTheOldTextCouldNeedRoomAnInPlaceSaveIsRefused) {
  const struct {
    const char* name;
    const char* mkfs;
    int kilobytes;
    bool reflinked;  // the old file shares its blocks with a copy
    bool refused;
  } cases[] = {
      {"btrfs", "mkfs.btrfs -q -f", 120 * 1024, false, true},
      {"xfs, reflinked", "mkfs.xfs -q -f -m reflink=1", 300 * 1024, true, true},
      {"xfs", "mkfs.xfs -q -f", 300 * 1024, false, false},
  };
  MissingDisks missing;
  for (const auto& c : cases) {
    TempDir dir;
    const LoopMount disk(dir.path(), c.mkfs, c.kilobytes);
    if (!missing.mounted(c.name, disk)) continue;
    const fs::path a = disk.root() / "a.txt", b = disk.root() / "b.txt", single = disk.root() / "single.txt";
    const std::string old = noiseText(3 << 20, 1);
    writeBytes(a, bytesOf(old));
    ::sync();
    if (c.reflinked) {
      const fs::path copy = disk.root() / "copy";
      ASSERT_EQ(run("cp --reflink=always " + shellQuoted(a.string()) + " " + shellQuoted(copy.string())).status, 0);
    }
    fs::create_hard_link(a, b);
    writeBytes(single, bytesOf("single"));
    ::sync();
    const blkcnt_t blocks = statOf(a).st_blocks;

    for (const std::size_t length : {std::size_t(1) << 20, std::size_t(4) << 20}) {
      const std::string text = noiseText(length, 2);
      const std::string failure = c.refused ? "cannot write " + a.string() + ": " + overwriteNeedsRoom : "";
      EXPECT_EQ(saveFailure(a, text), failure) << c.name;
      EXPECT_TRUE(holds(b, c.refused ? old : text)) << c.name;
      if (c.refused) {
        EXPECT_EQ(statOf(a).st_blocks, blocks) << c.name << ": the room reserved was kept";
      }
    }
    EXPECT_EQ(saveFailure(single, "saved"), "") << c.name;
    EXPECT_EQ(readText(single), "saved") << c.name;
  }
  if (missing.any()) GTEST_SKIP() << missing.text();
}

}  // namespace
}  // namespace quill::files
