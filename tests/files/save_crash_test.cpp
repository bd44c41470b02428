// A save that reports success survives a crash. Right after it, the file
// system is shut down without writing back anything more (as file-system
// test suites stand in for a power cut), then mounted again and read.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "injected_faults.hpp"
#include "save_helpers.hpp"

namespace quill::files {
namespace {

using namespace quill::test;

TEST(SaveCrash, ASavedTextSurvivesAShutdownRightAfterTheSave) {
  const struct {
    const char* name;
    bool exists;
    bool hardLinked;
    bool appendOnly;  // the folder's entries can never be removed
    bool noTmpfile;
  } cases[] = {
      {"new file", false, false, false, false},
      {"replaced file", true, false, false, false},
      {"file written in place", true, true, false, false},
      {"new file in an append-only folder", false, false, true, false},
      {"new file in an append-only folder, no O_TMPFILE", false, false, true, true},
  };
  std::string missing;
  for (const auto& c : cases) {
    TempDir dir;
    LoopMount disk(dir.path(), "mkfs.xfs -q -f", 300 * 1024);
    if (!disk.mounted()) {
      missing = "no XFS disk: " + disk.why();
      break;
    }
    const fs::path folder = disk.root() / "folder", path = folder / "saved.txt";
    fs::create_directory(folder);
    if (c.exists) writeBytes(path, bytesOf("the old text"));
    if (c.hardLinked) fs::create_hard_link(path, disk.root() / "link.txt");
    if (c.appendOnly) {
      ASSERT_EQ(run("chattr +a " + shellQuoted(folder.string())).status, 0) << c.name;
    }
    ASSERT_EQ(run("sync -f " + shellQuoted(disk.root().string())).status, 0);  // all but the save is on disk

    {
      std::optional<InjectedFault> noTmpfile;
      if (c.noTmpfile) noTmpfile.emplace(Fault::NoTmpfile);
      ASSERT_EQ(saveFailure(path, "the new text"), "") << c.name;
    }
    const RunResult shutdown = run("xfs_io -x -c shutdown " + shellQuoted(disk.root().string()));
    ASSERT_EQ(shutdown.status, 0) << shutdown.err;
    ASSERT_TRUE(disk.remount()) << disk.why();
    EXPECT_EQ(readText(path), "the new text") << c.name;
    if (c.appendOnly) run("chattr -a " + shellQuoted(folder.string()));
  }
  if (!missing.empty()) GTEST_SKIP() << missing;
}

}  // namespace
}  // namespace quill::files
