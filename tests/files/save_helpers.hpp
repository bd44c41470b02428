#pragma once
// What the save tests share: a file's status, a save whose failure is an exit
// status, files made with a mode, and a file system of its own on a loop device.
#include <sys/stat.h>
#include <sys/statvfs.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "files/atomic_file.hpp"
#include "util/errors.hpp"
#include "../common/process.hpp"

namespace quill::test {

inline struct stat statOf(const fs::path& p) {
  struct stat st {};
  EXPECT_EQ(::lstat(p.c_str(), &st), 0) << p;
  return st;
}

// 0 when the save went through, 1 when it failed as an input/output failure.
inline int trySave(const fs::path& path, const std::string& text) {
  try {
    files::replaceFile(path.string(), text);
    return 0;
  } catch (const IoError&) {
    return 1;
  }
}

// The input/output failure of a save, "" when it went through.
inline std::string saveFailure(const fs::path& path, const std::string& text) {
  try {
    files::replaceFile(path.string(), text);
    return "";
  } catch (const IoError& e) {
    return e.what();
  }
}

// Whether the file holds exactly text; a failure says where they part rather
// than print two long texts.
inline ::testing::AssertionResult holds(const fs::path& path, const std::string& text) {
  const std::string got = readText(path);
  if (got == text) return ::testing::AssertionSuccess();
  const auto parted = std::mismatch(got.begin(), got.end(), text.begin(), text.end());
  return ::testing::AssertionFailure() << path << " holds " << got.size() << " bytes, not the " << text.size()
                                       << " expected, from byte " << (parted.first - got.begin()) << " on";
}

inline void writeFile(const fs::path& path, const std::string& text, mode_t mode) {
  writeBytes(path, bytesOf(text));
  ASSERT_EQ(::chmod(path.c_str(), mode), 0);
}

// A small ext2 file system (which has no fallocate) on an image file,
// mounted through a loop device for the object's life. Needs root and loop
// devices; mounted() says whether it stands.
class Ext2Mount {
 public:
  Ext2Mount(const fs::path& image, const fs::path& at, int kilobytes) : at_(at) {
    fs::create_directory(at);
    const RunResult made = run("truncate -s " + std::to_string(kilobytes) + "K " + shellQuoted(image.string()) +
                               " && mkfs.ext2 -q -F -m 0 -b 1024 " + shellQuoted(image.string()));
    const RunResult mounted = made.status != 0 ? made : run("mount -o loop " + shellQuoted(image.string()) + " " + shellQuoted(at.string()));
    mounted_ = mounted.status == 0;
    why_ = mounted.err;
  }
  ~Ext2Mount() {
    if (mounted_) run("umount " + shellQuoted(at_.string()));
  }
  Ext2Mount(const Ext2Mount&) = delete;
  Ext2Mount& operator=(const Ext2Mount&) = delete;

  bool mounted() const { return mounted_; }
  const std::string& why() const { return why_; }  // when not mounted

 private:
  fs::path at_;
  bool mounted_ = false;
  std::string why_;
};

// The bytes the file system holding path can still give to a new file.
inline std::uint64_t roomLeft(const fs::path& path) {
  struct statvfs st {};
  if (::statvfs(path.c_str(), &st) != 0) return 0;
  return std::uint64_t(st.f_bavail) * st.f_frsize;
}

}  // namespace quill::test
