// What guards a saved file: the new file takes the old one's whole protection
// (mode, owner and group, ACL and other extended attributes, inode flags and
// quota project), or where this process cannot give that to another file, the
// old one is written in place, as a plain open would. Capabilities, which a
// plain open's write drops, never pass to a new text. Until the commit, the
// new text is its owner's alone.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <string>

#include "files/protection.hpp"
#include "files/temp_file.hpp"
#include "injected_faults.hpp"
#include "save_helpers.hpp"

namespace quill::files {
namespace {

using namespace quill::test;

// Every extended attribute of the file, ACL included, as getfattr lists them.
std::string attributesOf(const fs::path& path) {
  return run("getfattr -d -m - -e hex --absolute-names " + shellQuoted(path.string())).out;
}

std::string aclOf(const fs::path& path) { return run("getfacl -cp " + shellQuoted(path.string())).out; }

bool tryCommand(const std::string& command) { return run(command).status == 0; }

std::uint32_t projectOf(const fs::path& path) {
  fsxattr fa{};
  EXPECT_EQ(ioctlOn(path, FS_IOC_FSGETXATTR, fa), 0) << path;
  return fa.fsx_projid;
}

// Puts the file into a project; a folder also hands it to what is made in it.
int setProject(const fs::path& path, std::uint32_t project, bool handedOn = false) {
  fsxattr fa{};
  if (const int error = ioctlOn(path, FS_IOC_FSGETXATTR, fa)) return error;
  fa.fsx_projid = project;
  if (handedOn) fa.fsx_xflags |= FS_XFLAG_PROJINHERIT;
  return ioctlOn(path, FS_IOC_FSSETXATTR, fa);
}

// Flags a file's owner may set: nodump, noatime, sync.
constexpr unsigned ownersFlags = FS_NODUMP_FL | FS_NOATIME_FL | FS_SYNC_FL;

// A file that grants an extra user write access through its ACL: group
// members may only read, though the mode's group bits (the ACL's mask) say
// rw. A new file in a folder with a default ACL gets the ACL a plain open
// gives it.
TEST(SaveProtection, TheAclAndExtendedAttributesAreKept) {
  TempDir dir;
  ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
  const fs::path shared = dir.path() / "shared.txt";
  writeFile(shared, "old", 0640);
  if (!tryCommand("setfacl -m u:65534:rw " + shellQuoted(shared.string())) ||
      !tryCommand("setfattr -n user.note -v kept " + shellQuoted(shared.string()))) {
    GTEST_SKIP() << "the scratch folder's file system takes no ACL or no user attribute";
  }
  const std::string attributes = attributesOf(shared), acl = aclOf(shared);
  ASSERT_NE(acl.find("user:nobody:rw-"), std::string::npos) << acl;
  ASSERT_NE(attributes.find("user.note"), std::string::npos) << attributes;
  const ino_t inode = statOf(shared).st_ino;
  replaceFile(shared.string(), "new");
  EXPECT_EQ(readText(shared), "new");
  EXPECT_NE(statOf(shared).st_ino, inode) << "written in place, not replaced";
  EXPECT_EQ(aclOf(shared), acl);
  EXPECT_EQ(attributesOf(shared), attributes);
  EXPECT_EQ(statOf(shared).st_mode & 07777, 0660u);
  if (::geteuid() == 0) {
    EXPECT_EQ(inChild([&] { return ::access(shared.c_str(), W_OK) == 0 ? 0 : 1; }, true), 0)
        << "the extra user lost access";
  }

  const fs::path inherits = dir.path() / "inherits";
  fs::create_directory(inherits);
  ASSERT_TRUE(tryCommand("setfacl -d -m u:65534:rw " + shellQuoted(inherits.string())));
  const int plain = ::open((inherits / "plain.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  ASSERT_GE(plain, 0);
  ::close(plain);
  replaceFile((inherits / "saved.txt").string(), "new");
  EXPECT_EQ(aclOf(inherits / "saved.txt"), aclOf(inherits / "plain.txt"));
  EXPECT_EQ(statOf(inherits / "saved.txt").st_mode, statOf(inherits / "plain.txt").st_mode);
  // A file there whose ACL was taken away stays without one.
  const fs::path bare = inherits / "bare.txt";
  writeFile(bare, "old", 0644);
  ASSERT_TRUE(tryCommand("setfacl -b " + shellQuoted(bare.string())));
  const std::string bareAttributes = attributesOf(bare);
  replaceFile(bare.string(), "new");
  EXPECT_EQ(attributesOf(bare), bareAttributes);
  EXPECT_EQ(statOf(bare).st_mode & 07777, 0644u);
}

// Another user saves files in a folder everyone may change: where the owner,
// the group or an attribute cannot be carried over to a new file, the old one
// is written in place and keeps them all.
TEST(SaveProtection, WhatCannotBeCarriedOverIsWrittenInPlace) {
  if (::geteuid() != 0) GTEST_SKIP() << "another user's files need root to set up";
  TempDir dir;
  ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
  const struct {
    const char* name;
    uid_t uid;
    gid_t gid;
    mode_t mode;
    const char* attribute;  // set by root; none when empty
  } cases[] = {
      {"someone-elses.txt", 0, 0, 0666, ""},              // the owner
      {"other-group.txt", nobody, 0, 0664, ""},           // a group the saver is not in
      {"write-only.txt", nobody, nobody, 0200, "user.note"},  // an attribute its owner may not read
      {"guarded.txt", nobody, nobody, 0644, "security.quill"},  // one only root may set
  };
  for (const auto& c : cases) {
    const fs::path path = dir.path() / c.name;
    writeFile(path, "the old text", c.mode);
    ASSERT_EQ(::chown(path.c_str(), c.uid, c.gid), 0);
    if (*c.attribute != '\0' && !tryCommand("setfattr -n " + std::string(c.attribute) + " -v kept " + shellQuoted(path.string()))) {
      GTEST_SKIP() << "the scratch folder's file system takes no " << c.attribute;
    }
  }
  for (const auto& c : cases) {
    const fs::path path = dir.path() / c.name;
    const struct stat before = statOf(path);
    const std::string attributes = attributesOf(path);
    EXPECT_EQ(inChild([&] { return trySave(path, "new"); }, true), 0) << c.name;
    const struct stat after = statOf(path);
    EXPECT_EQ(readText(path), "new") << c.name;
    EXPECT_EQ(after.st_ino, before.st_ino) << c.name << ": replaced";
    EXPECT_EQ(after.st_uid, c.uid) << c.name;
    EXPECT_EQ(after.st_gid, c.gid) << c.name;
    EXPECT_EQ(after.st_mode & 07777, c.mode) << c.name;
    EXPECT_EQ(attributesOf(path), attributes) << c.name;
  }
  EXPECT_EQ(entriesIn(dir.path()).size(), std::size(cases)) << "a temporary was left";
}

// The inode flags the owner set and, on XFS, the quota project stay with a
// file its owner saves, as with a plain open, and so do its set-id bits (a
// change of project drops them). A folder hands its flags to the files made
// in it: a new file gets those a plain open gives it, and an old one there
// without them stays without.
TEST(SaveProtection, InodeFlagsAndTheProjectAreKept) {
  const struct {
    const char* name;
    const char* mkfs;
    int kilobytes;
    bool projects;
  } cases[] = {
      {"ext4", "mkfs.ext4 -q -F -m 0 -b 1024", 4096, false},
      {"xfs", "mkfs.xfs -q -f", 300 * 1024, true},
  };
  MissingDisks missing;
  for (const auto& c : cases) {
    TempDir dir;
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    const LoopMount disk(dir.path(), c.mkfs, c.kilobytes);
    if (!missing.mounted(c.name, disk)) continue;
    const fs::path owners = disk.root() / "owners", flagged = owners / "flagged.txt";
    fs::create_directory(owners);
    ASSERT_EQ(::chown(owners.c_str(), nobody, nobody), 0);
    writeFile(flagged, "old", 0644);
    ASSERT_EQ(::chown(flagged.c_str(), nobody, nobody), 0);
    ASSERT_EQ(::chmod(flagged.c_str(), 06755), 0);
    ASSERT_EQ(setFlags(flagged, flagsOf(flagged) | ownersFlags), 0) << c.name;
    if (c.projects) {
      ASSERT_EQ(setProject(flagged, 42), 0) << c.name;
    }
    const unsigned flags = flagsOf(flagged);
    ASSERT_EQ(flags & ownersFlags, ownersFlags) << c.name;
    const ino_t inode = statOf(flagged).st_ino;
    EXPECT_EQ(inChild([&] { return trySave(flagged, "new"); }, true), 0) << c.name;
    EXPECT_EQ(readText(flagged), "new") << c.name;
    EXPECT_NE(statOf(flagged).st_ino, inode) << c.name << ": written in place, not replaced";
    EXPECT_EQ(flagsOf(flagged), flags) << c.name;
    EXPECT_EQ(projectOf(flagged), c.projects ? 42u : 0u) << c.name;
    EXPECT_EQ(statOf(flagged).st_mode & 07777, 06755u) << c.name;

    const fs::path inherits = disk.root() / "inherits", bare = inherits / "bare.txt";
    fs::create_directory(inherits);
    writeFile(bare, "old", 0644);  // before the folder had the flags
    ASSERT_EQ(setFlags(inherits, flagsOf(inherits) | ownersFlags), 0) << c.name;
    const unsigned bareFlags = flagsOf(bare);
    const ino_t bareInode = statOf(bare).st_ino;
    replaceFile(bare.string(), "new");
    EXPECT_NE(statOf(bare).st_ino, bareInode) << c.name << ": written in place, not replaced";
    EXPECT_EQ(flagsOf(bare), bareFlags) << c.name;
    const int plain = ::open((inherits / "plain.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    ASSERT_GE(plain, 0);
    ::close(plain);
    ASSERT_EQ(flagsOf(inherits / "plain.txt") & ownersFlags, ownersFlags) << c.name << ": the folder hands on none";
    replaceFile((inherits / "saved.txt").string(), "new");
    EXPECT_EQ(flagsOf(inherits / "saved.txt"), flagsOf(inherits / "plain.txt")) << c.name;
  }
  if (missing.any()) GTEST_SKIP() << missing.text();
}

// What a new file in the folder may not take is kept by writing the old one
// in place: data journalling on ext4, which only a process with
// CAP_SYS_RESOURCE may switch on, and on XFS a project other than the one the
// folder hands to every file made in it (it admits no file of another).
TEST(SaveProtection, FlagsOrAProjectANewFileMayNotTakeAreWrittenInPlace) {
  MissingDisks missing;
  auto saveAsNobody = [](const fs::path& path, const std::string& name) {
    const struct stat before = statOf(path);
    const unsigned flags = flagsOf(path);
    const std::uint32_t project = projectOf(path);
    EXPECT_EQ(inChild([&] { return trySave(path, "new"); }, true), 0) << name;
    EXPECT_EQ(readText(path), "new") << name;
    EXPECT_EQ(statOf(path).st_ino, before.st_ino) << name << ": replaced";
    EXPECT_EQ(flagsOf(path), flags) << name;
    EXPECT_EQ(projectOf(path), project) << name;
    EXPECT_EQ(entriesIn(path.parent_path()).size(), 1u) << name << ": a temporary was left";
  };
  {
    TempDir dir;
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    LoopMount disk(dir.path(), "mkfs.ext4 -q -F -m 0 -b 1024", 4096);
    const fs::path folder = disk.root() / "shared", journalled = folder / "journalled.txt";
    std::string why = disk.why();
    if (disk.mounted()) {
      fs::create_directory(folder);
      ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);
      writeFile(journalled, "the old text", 0644);
      ASSERT_EQ(::chown(journalled.c_str(), nobody, nobody), 0);
      // Set behind the kernel's back: it lets no process without
      // CAP_SYS_RESOURCE do so, and root may lack it too.
      char flags[16];
      std::snprintf(flags, sizeof flags, "%#x", flagsOf(journalled) | FS_JOURNAL_DATA_FL);
      const std::string set = "set_inode_field /shared/journalled.txt flags " + std::string(flags);
      why = disk.remount("debugfs -w -R " + shellQuoted(set)) ? "debugfs did not set the flag" : disk.why();
    }
    if (!disk.mounted() || (flagsOf(journalled) & FS_JOURNAL_DATA_FL) == 0) {
      missing.note("no ext4 disk with a data-journalled file: " + why);
    } else {
      saveAsNobody(journalled, "ext4, data journalled");
    }
  }
  {
    TempDir dir;
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    const LoopMount disk(dir.path(), "mkfs.xfs -q -f", 300 * 1024);
    if (missing.mounted("xfs", disk)) {
      // A folder that hands on project 42, and one that hands on project 0,
      // which a new file's own project does not tell from one that hands on
      // none: only the rename finds that the folder admits no other project.
      for (const std::uint32_t handedOn : {42u, 0u}) {
        const fs::path folder = disk.root() / ("project-" + std::to_string(handedOn));
        const fs::path elsewhere = folder / "elsewhere.txt";
        fs::create_directory(folder);
        ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);
        ASSERT_EQ(setProject(folder, handedOn, true), 0);
        writeFile(elsewhere, "the old text", 0644);
        ASSERT_EQ(::chown(elsewhere.c_str(), nobody, nobody), 0);
        ASSERT_EQ(setProject(elsewhere, 7), 0);
        saveAsNobody(elsewhere, "xfs, another project than the folder's " + std::to_string(handedOn));
      }
    }
  }
  if (missing.any()) GTEST_SKIP() << missing.text();
}

// A new text never keeps the old file's capabilities, whether it replaces the
// file or is written over it: the plain open's write drops them too, even
// root's.
TEST(SaveProtection, ANewTextNeverKeepsTheCapabilities) {
  if (::geteuid() != 0) GTEST_SKIP() << "giving a file capabilities needs root";
  TempDir dir;
  const fs::path single = dir.path() / "single", linked = dir.path() / "linked", plain = dir.path() / "plain";
  for (const fs::path& path : {single, linked, plain}) {
    writeFile(path, "old", 0755);
    ASSERT_TRUE(giveCapability(path)) << path;
  }
  fs::create_hard_link(linked, dir.path() / "second-name");
  {
    const int fd = ::open(plain.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "new", 3), 3);
    ::close(fd);
  }
  ASSERT_FALSE(hasCapability(plain)) << "the plain open's write kept them";
  for (const fs::path& path : {single, linked}) {
    EXPECT_EQ(saveFailure(path, "new"), "") << path;
    EXPECT_TRUE(holds(path, "new"));
    EXPECT_FALSE(hasCapability(path)) << path;
  }
}

// Without O_TMPFILE the temporary has a name from the start, so others could
// open it if its mode let them: it is its owner's alone until the commit.
TEST(SaveProtection, ATemporaryIsReadableByItsOwnerOnly) {
  TempDir dir;
  ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
  const fs::path path = dir.path() / "public.txt";
  writeFile(path, "old", 0644);
  const InjectedFault noTmpfile(Fault::NoTmpfile);
  {
    AtomicFile out(path.string());
    out.write("the new text");
    fs::path temp;
    for (const std::string& name : entriesIn(dir.path())) {
      if (isTempName(name)) temp = dir.path() / name;
    }
    ASSERT_FALSE(temp.empty()) << "no named temporary";
    EXPECT_EQ(statOf(temp).st_mode & 07777, 0600u);
    if (::geteuid() == 0) {
      EXPECT_EQ(inChild(
                    [&] {
                      const int fd = ::open(temp.c_str(), O_RDONLY | O_CLOEXEC);
                      return fd < 0 && errno == EACCES ? 0 : 1;
                    },
                    true),
                0)
          << "another user opened the temporary";
    }
    out.commit();
  }
  EXPECT_GT(noTmpfile.hits(), 0);
  EXPECT_EQ(readText(path), "the new text");
  EXPECT_EQ(statOf(path).st_mode & 07777, 0644u);
  EXPECT_EQ(entriesIn(dir.path()), std::vector<std::string>{"public.txt"});
}

}  // namespace
}  // namespace quill::files
