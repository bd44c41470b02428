// A save opens an existing file as the plain open for writing would: it waits
// where that open waits (for a lease's holder to let it go), and is refused
// where that open is refused for the cut it would make (a Landlock rule),
// before anything is written.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/landlock.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "../common/lease_holder.hpp"
#include "save_helpers.hpp"

// Older headers lack it; the value is the kernel's, from its Landlock
// version 3 on.
#ifndef LANDLOCK_ACCESS_FS_TRUNCATE
#define LANDLOCK_ACCESS_FS_TRUNCATE (1ULL << 14)
#endif

namespace quill::files {
namespace {

using namespace quill::test;

// Landlock's rules version on this kernel; 0 without Landlock.
int landlockVersion() {
  const long version = ::syscall(SYS_landlock_create_ruleset, nullptr, 0, LANDLOCK_CREATE_RULESET_VERSION);
  return version < 0 ? 0 : int(version);
}

// Restricts this process for good: the folder's files may be written but not
// cut. False where the rule could not be set.
bool forbidCutting(const fs::path& folder) {
  landlock_ruleset_attr handled{};
  handled.handled_access_fs = LANDLOCK_ACCESS_FS_WRITE_FILE | LANDLOCK_ACCESS_FS_TRUNCATE;
  const int rules = int(::syscall(SYS_landlock_create_ruleset, &handled, sizeof handled, 0));
  if (rules < 0) return false;
  landlock_path_beneath_attr rule{};
  rule.allowed_access = LANDLOCK_ACCESS_FS_WRITE_FILE;
  rule.parent_fd = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  const bool set = rule.parent_fd >= 0 &&
                   ::syscall(SYS_landlock_add_rule, rules, LANDLOCK_RULE_PATH_BENEATH, &rule, 0) == 0 &&
                   ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
                   ::syscall(SYS_landlock_restrict_self, rules, 0) == 0;
  ::close(rule.parent_fd);
  ::close(rules);
  return set;
}

// Where the plain open is refused for the cut it would make, so is the save
// of an existing file, with the plain open's reason, and the old file keeps
// its text whole: the file with two names that must be written over in
// place, and the one with one name that a temporary would replace. A new
// file, which the plain open makes without cutting anything, is saved.
TEST(SavePlainOpen, WhereCuttingTheFileIsForbiddenTheSaveIsRefusedBeforeItWrites) {
  if (landlockVersion() < 3) GTEST_SKIP() << "this kernel's Landlock cannot forbid cutting a file (version 3)";
  const HardLinkedFile linked("the old text of a file with two names");
  const fs::path single = linked.dir.path() / "single.txt", fresh = linked.dir.path() / "new.txt";
  writeBytes(single, bytesOf("the old text of a file with one name"));
  const ino_t singleInode = statOf(single).st_ino;
  const int status = inChild([&] {
    if (!forbidCutting(linked.dir.path())) return 2;
    const int fd = ::open(linked.a.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EACCES) return 3;  // the plain open is refused, as it should be
    for (const fs::path& path : {linked.a, single}) {
      for (const std::string& text : {std::string("new"), std::string(100, 'n')}) {
        if (saveFailure(path, text) != "cannot write " + path.string() + ": " + std::strerror(EACCES)) return 1;
      }
    }
    return saveFailure(fresh, "a new file's text").empty() ? 0 : 1;
  });
  ASSERT_NE(status, 2) << "the Landlock rule could not be set";
  ASSERT_NE(status, 3) << "the plain open was not refused";
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(holds(linked.b, "the old text of a file with two names"));
  EXPECT_TRUE(holds(single, "the old text of a file with one name"));
  EXPECT_EQ(statOf(single).st_ino, singleInode);
  EXPECT_TRUE(holds(fresh, "a new file's text"));
  EXPECT_EQ(entriesIn(linked.dir.path()), std::vector<std::string>({"a.txt", "b.txt", "new.txt", "single.txt"}));
}

// The plain open of a leased file waits for the lease's holder to let it go
// (a Samba oplock, an NFS delegation); so does the save, which then goes
// through, for a file that is replaced and one written in place alike.
TEST(SavePlainOpen, ASaveWaitsForALeaseToBeLetGoAsThePlainOpenWaits) {
  const HardLinkedFile linked("old");
  const fs::path single = linked.dir.path() / "single.txt";
  writeBytes(single, bytesOf("old"));
  for (const fs::path& path : {single, linked.a}) {
    const pid_t holder = holdLease(path, F_RDLCK);
    if (holder < 0) GTEST_SKIP() << "no lease can be taken here (fs.leases-enable, or not the file's owner)";
    EXPECT_EQ(saveFailure(path, "new"), "") << path;
    EXPECT_EQ(waitChild(holder), 0) << path << ": the lease was never broken";
    EXPECT_TRUE(holds(path, "new"));
  }
}

}  // namespace
}  // namespace quill::files
