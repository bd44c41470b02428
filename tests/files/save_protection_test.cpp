// What guards a saved file: the new file takes the old one's whole protection
// (mode, owner and group, ACL and other extended attributes), or where this
// process cannot give that to another file, the old one is written in place,
// as a plain open would. Until the commit, the new text is its owner's alone.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <string>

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
