// Folders that take no temporary beside a file: where the plain open would
// write the file, the save writes it in place, and no temporary is ever left
// where it cannot be removed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>

#include "injected_faults.hpp"
#include "save_helpers.hpp"

namespace quill::files {
namespace {

using namespace quill::test;

// In an append-only folder an entry can be made but never removed or
// renamed: an existing file is written in place, and a new one is linked
// from an unnamed temporary, or made by the plain open where there is none.
TEST(SaveFolder, AnAppendOnlyFolderIsLeftWithNoTemporary) {
  TempDir dir;
  const LoopMount disk(dir.path(), "mkfs.ext4 -q -F -m 0 -b 1024", 4096);
  if (!disk.mounted()) GTEST_SKIP() << "no ext4 disk: " << disk.why();
  const fs::path folder = disk.root() / "log";
  fs::create_directory(folder);
  writeFile(folder / "kept.txt", "the old text", 0600);
  const ino_t inode = statOf(folder / "kept.txt").st_ino;
  ASSERT_EQ(run("chattr +a " + shellQuoted(folder.string())).status, 0);

  const struct {
    const char* name;
    bool noTmpfile;
    std::vector<std::string> entries;  // after the save
  } cases[] = {
      {"kept.txt", false, {"kept.txt"}},
      {"new.txt", false, {"kept.txt", "new.txt"}},
      {"kept.txt", true, {"kept.txt", "new.txt"}},
      {"made.txt", true, {"kept.txt", "made.txt", "new.txt"}},
  };
  for (const auto& c : cases) {
    const std::string text = std::string("saved as ") + c.name + (c.noTmpfile ? " without O_TMPFILE" : "");
    {
      std::optional<InjectedFault> noTmpfile;
      if (c.noTmpfile) noTmpfile.emplace(Fault::NoTmpfile);
      EXPECT_EQ(saveFailure(folder / c.name, text), "") << text;
    }
    EXPECT_EQ(readText(folder / c.name), text);
    EXPECT_EQ(entriesIn(folder), c.entries) << text;
  }
  EXPECT_EQ(statOf(folder / "kept.txt").st_ino, inode);
  EXPECT_EQ(statOf(folder / "kept.txt").st_mode & 07777, 0600u);
  run("chattr -a " + shellQuoted(folder.string()));
}

// With no inode left, no temporary can be made, but the plain open of an
// existing file works: the save writes it in place. A new file fails as the
// plain open does.
TEST(SaveFolder, WithNoInodeLeftAnExistingFileIsWrittenInPlace) {
  TempDir dir;
  const LoopMount disk(dir.path(), "mkfs.ext4 -q -F -m 0 -b 1024 -N 64", 4096);
  if (!disk.mounted()) GTEST_SKIP() << "no ext4 disk: " << disk.why();
  const fs::path saved = disk.root() / "saved.txt";
  writeBytes(saved, bytesOf("the old text"));
  const ino_t inode = statOf(saved).st_ino;
  for (int i = 0;; ++i) {
    const fs::path filler = disk.root() / ("filler-" + std::to_string(i));
    const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) {
      ASSERT_EQ(errno, ENOSPC) << "the disk ran out of something other than inodes";
      break;
    }
    ::close(fd);
  }

  EXPECT_EQ(saveFailure(saved, "the new text"), "");
  EXPECT_EQ(readText(saved), "the new text");
  EXPECT_EQ(statOf(saved).st_ino, inode);
  const fs::path fresh = disk.root() / "fresh.txt";
  EXPECT_EQ(saveFailure(fresh, "text"), "cannot write " + fresh.string() + ": " + std::strerror(ENOSPC));
}

}  // namespace
}  // namespace quill::files
