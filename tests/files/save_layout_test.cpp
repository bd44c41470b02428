// How a saved file's data is laid out: what a file takes only while it is
// empty (btrfs NOCOW, an XFS extent size) and XFS's other allocation hints
// stay with the saved file, which is still a new one; a folder hands them to
// new files only.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdint>
#include <string>

#include "files/protection.hpp"
#include "save_helpers.hpp"

namespace quill::files {
namespace {

using namespace quill::test;

// XFS's allocation hints of a file, or those a folder hands on, as a line
// that tells them apart.
std::string hintsOf(const fs::path& path) {
  fsxattr fa{};
  EXPECT_EQ(ioctlOn(path, FS_IOC_FSGETXATTR, fa), 0) << path;
  constexpr std::uint32_t hints =
      FS_XFLAG_EXTSIZE | FS_XFLAG_EXTSZINHERIT | FS_XFLAG_COWEXTSIZE | FS_XFLAG_NODEFRAG | FS_XFLAG_FILESTREAM;
  return "xflags " + std::to_string(fa.fsx_xflags & hints) + " extsize " + std::to_string(fa.fsx_extsize) +
         " cowextsize " + std::to_string(fa.fsx_cowextsize);
}

// A file system made for the layout tests, and how a file or folder there
// takes the layout wanted: btrfs NOCOW, or an XFS extent size, a
// copy-on-write extent size, NODEFRAG and FILESTREAM (a folder hands them on).
struct LayoutCase {
  const char* name;
  const char* mkfs;
  int kilobytes;
  int (*set)(const fs::path&);
  std::string (*layoutOf)(const fs::path&);
};

int setNocow(const fs::path& path) { return setFlags(path, flagsOf(path) | FS_NOCOW_FL); }

std::string nocowOf(const fs::path& path) { return (flagsOf(path) & FS_NOCOW_FL) != 0 ? "nocow" : "cow"; }

int setHints(const fs::path& path) {
  fsxattr fa{};
  if (const int error = ioctlOn(path, FS_IOC_FSGETXATTR, fa)) return error;
  fa.fsx_xflags |= (fs::is_directory(path) ? FS_XFLAG_EXTSZINHERIT : FS_XFLAG_EXTSIZE) | FS_XFLAG_COWEXTSIZE |
                   FS_XFLAG_NODEFRAG | FS_XFLAG_FILESTREAM;
  fa.fsx_extsize = 1 << 20;
  fa.fsx_cowextsize = 2 << 20;
  return ioctlOn(path, FS_IOC_FSSETXATTR, fa);
}

const LayoutCase layoutCases[] = {
    {"btrfs", "mkfs.btrfs -q -f", 128 * 1024, setNocow, nocowOf},
    {"xfs", "mkfs.xfs -q -f -m reflink=1", 300 * 1024, setHints, hintsOf},
};

// A file's layout that it takes only while empty (btrfs NOCOW, an XFS extent
// size) stays with the saved file, which is still a new one, as do XFS's
// other allocation hints.
TEST(SaveProtection, TheLayoutIsKept) {
  MissingDisks missing;
  for (const LayoutCase& c : layoutCases) {
    TempDir dir;
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    const LoopMount disk(dir.path(), c.mkfs, c.kilobytes);
    if (!missing.mounted(c.name, disk)) continue;
    const fs::path laid = disk.root() / "laid.txt";
    writeFile(laid, "", 0644);
    const std::string plain = c.layoutOf(laid);
    ASSERT_EQ(c.set(laid), 0) << c.name;
    writeFile(laid, "old", 0644);
    const std::string layout = c.layoutOf(laid);
    const unsigned flags = flagsOf(laid);
    ASSERT_NE(layout, plain) << c.name << ": the layout was not set";
    const ino_t inode = statOf(laid).st_ino;
    replaceFile(laid.string(), "new");
    EXPECT_TRUE(holds(laid, "new")) << c.name;
    EXPECT_NE(statOf(laid).st_ino, inode) << c.name << ": written in place, not replaced";
    EXPECT_EQ(c.layoutOf(laid), layout) << c.name;
    EXPECT_EQ(flagsOf(laid), flags) << c.name;
    EXPECT_EQ(entriesIn(disk.root()).size(), 1u) << c.name << ": a temporary was left";
  }
  if (missing.any()) GTEST_SKIP() << missing.text();
}

// A folder that hands its layout on: a new file gets exactly what a plain
// open gives it, and an old one made there before, without it, stays
// without.
TEST(SaveProtection, AFolderHandsItsLayoutToNewFilesOnly) {
  MissingDisks missing;
  for (const LayoutCase& c : layoutCases) {
    TempDir dir;
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    const LoopMount disk(dir.path(), c.mkfs, c.kilobytes);
    if (!missing.mounted(c.name, disk)) continue;
    const fs::path folder = disk.root() / "laid", bare = folder / "bare.txt", plain = folder / "plain.txt";
    fs::create_directory(folder);
    writeFile(bare, "old", 0644);
    const std::string bareLayout = c.layoutOf(bare);
    ASSERT_EQ(c.set(folder), 0) << c.name;
    writeFile(plain, "", 0644);
    ASSERT_NE(c.layoutOf(plain), bareLayout) << c.name << ": the folder hands on nothing";

    const ino_t inode = statOf(bare).st_ino;
    replaceFile(bare.string(), "new");
    EXPECT_TRUE(holds(bare, "new")) << c.name;
    EXPECT_NE(statOf(bare).st_ino, inode) << c.name << ": written in place, not replaced";
    EXPECT_EQ(c.layoutOf(bare), bareLayout) << c.name;

    const fs::path saved = folder / "saved.txt";
    replaceFile(saved.string(), "new");
    EXPECT_TRUE(holds(saved, "new")) << c.name;
    EXPECT_EQ(c.layoutOf(saved), c.layoutOf(plain)) << c.name;
    EXPECT_EQ(flagsOf(saved), flagsOf(plain)) << c.name;
    EXPECT_EQ(entriesIn(folder).size(), 3u) << c.name << ": a temporary was left";
  }
  if (missing.any()) GTEST_SKIP() << missing.text();
}

// Once a file has data, btrfs leaves NOCOW as it is without a word and XFS
// refuses another extent size: either way the layout is refused, so that a
// save writes in place instead of losing it.
TEST(SaveProtection, ALayoutAFileWithDataCannotTakeIsRefused) {
  MissingDisks missing;
  for (const LayoutCase& c : layoutCases) {
    TempDir dir;
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    const LoopMount disk(dir.path(), c.mkfs, c.kilobytes);
    if (!missing.mounted(c.name, disk)) continue;
    const fs::path laid = disk.root() / "laid.txt", full = disk.root() / "full.txt";
    writeFile(laid, "", 0644);
    ASSERT_EQ(c.set(laid), 0) << c.name;
    writeFile(full, "data", 0644);
    const std::string before = c.layoutOf(full);
    Protection p;
    const int from = ::open(laid.c_str(), O_RDONLY | O_CLOEXEC), to = ::open(full.c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(from, 0);
    ASSERT_GE(to, 0);
    EXPECT_EQ(readProtection(from, p), 0) << c.name;
    EXPECT_NE(giveWhileEmpty(to, p), 0) << c.name;
    ::close(from);
    ::close(to);
    EXPECT_EQ(c.layoutOf(full), before) << c.name;
  }
  if (missing.any()) GTEST_SKIP() << missing.text();
}

// A btrfs folder that compresses what is made in it, and a NOCOW file made
// there before: the two exclude each other, so the temporary, which the
// folder gives compression, must lose it to take NOCOW.
TEST(SaveProtection, ANocowFileInACompressingFolderKeepsItsLayout) {
  TempDir dir;
  ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
  const LoopMount disk(dir.path(), "mkfs.btrfs -q -f", 128 * 1024);
  if (!disk.mounted()) GTEST_SKIP() << "no btrfs disk: " << disk.why();
  const fs::path folder = disk.root() / "compressed", laid = folder / "laid.txt";
  fs::create_directory(folder);
  writeFile(laid, "", 0644);
  ASSERT_EQ(setFlags(laid, flagsOf(laid) | FS_NOCOW_FL), 0);
  writeFile(laid, "old", 0644);
  ASSERT_EQ(setFlags(folder, flagsOf(folder) | FS_COMPR_FL), 0);
  const unsigned flags = flagsOf(laid);
  ASSERT_NE(flags & FS_NOCOW_FL, 0u);
  const ino_t inode = statOf(laid).st_ino;
  EXPECT_EQ(saveFailure(laid, "new"), "");
  EXPECT_TRUE(holds(laid, "new"));
  EXPECT_NE(statOf(laid).st_ino, inode) << "written in place, not replaced";
  EXPECT_EQ(flagsOf(laid), flags);
}

}  // namespace
}  // namespace quill::files
