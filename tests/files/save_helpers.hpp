#pragma once
// What the save tests share: a file's status, a save whose failure is an exit
// status or a message, files made with a mode, a file system of its own on a
// loop device, and a file's inode flags and capabilities.
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <string>

#include "files/atomic_file.hpp"
#include "files/save_failure.hpp"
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

// A file a.txt with a second name b.txt, so that every save of it is written
// in place, in a scratch folder of its own.
struct HardLinkedFile {
  TempDir dir;
  fs::path a = dir.path() / "a.txt";
  fs::path b = dir.path() / "b.txt";
  explicit HardLinkedFile(const std::string& text = "old") {
    writeBytes(a, bytesOf(text));
    fs::create_hard_link(a, b);
  }
};

// Why a save that must write over a file in place, where that could run out
// of room, was refused.
inline const std::string overwriteNeedsRoom = files::SaveFailure{files::SaveFailure::OverwriteNeedsRoom}.text();

inline void writeFile(const fs::path& path, const std::string& text, mode_t mode) {
  writeBytes(path, bytesOf(text));
  ASSERT_EQ(::chmod(path.c_str(), mode), 0);
}

// A small file system of its own on an image file in scratch, made by the
// mkfs command given (the image's path follows it) and mounted through a
// loop device for the object's life. Needs root, loop devices and that mkfs;
// mounted() says whether it stands and why() why not, naming what is missing.
class LoopMount {
 public:
  LoopMount(const fs::path& scratch, const std::string& mkfs, int kilobytes)
      : image_(scratch / "disk.img"), root_(scratch / "disk") {
    if (::geteuid() != 0) {
      why_ = "a loop mount needs root";
      return;
    }
    fs::create_directory(root_);
    const RunResult made = run("truncate -s " + std::to_string(kilobytes) + "K " + shellQuoted(image_.string()) +
                               " && " + mkfs + " " + shellQuoted(image_.string()) + " >/dev/null");
    if (made.status != 0) {
      why_ = "cannot make the file system with " + mkfs + ": " + made.err;
      return;
    }
    mount();
  }
  ~LoopMount() {
    if (mounted_) run("umount " + shellQuoted(root_.string()));
  }
  LoopMount(const LoopMount&) = delete;
  LoopMount& operator=(const LoopMount&) = delete;

  bool mounted() const { return mounted_; }
  const std::string& why() const { return why_; }  // when not mounted, or a remount failed
  const fs::path& root() const { return root_; }

  // Unmounts and mounts it again, as after a restart; whether it stands. A
  // command given runs in between, with the image's path after it; where it
  // fails, this is false too and why() says so.
  bool remount(const std::string& onImage = "") {
    if (mounted_ && run("umount " + shellQuoted(root_.string())).status != 0) return false;
    mounted_ = false;
    RunResult changed;
    changed.status = 0;
    if (!onImage.empty()) changed = run(onImage + " " + shellQuoted(image_.string()));
    if (!mount()) return false;
    if (changed.status != 0) why_ = "cannot run " + onImage + " on the image: " + changed.err;
    return changed.status == 0;
  }

 private:
  bool mount() {
    const RunResult mounted = run("mount -o loop " + shellQuoted(image_.string()) + " " + shellQuoted(root_.string()));
    mounted_ = mounted.status == 0;
    if (!mounted_) why_ = "cannot mount the image here: " + mounted.err;
    return mounted_;
  }

  fs::path image_, root_;
  bool mounted_ = false;
  std::string why_;
};

// Calls ioctl request on the file or folder at path; 0 or the errno.
template <class Value>
inline int ioctlOn(const fs::path& path, unsigned long request, Value& value) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return errno;
  const int error = ::ioctl(fd, request, &value) == 0 ? 0 : errno;
  ::close(fd);
  return error;
}

inline unsigned flagsOf(const fs::path& path) {
  int flags = 0;
  EXPECT_EQ(ioctlOn(path, FS_IOC_GETFLAGS, flags), 0) << path;
  return unsigned(flags);
}

inline int setFlags(const fs::path& path, unsigned flags) {
  int value = int(flags);
  return ioctlOn(path, FS_IOC_SETFLAGS, value);
}

// Capabilities as setcap gives them: CAP_NET_RAW, permitted and effective.
inline bool giveCapability(const fs::path& path) {
  const std::uint32_t value[5] = {0x02000001, 1u << 13, 0, 0, 0};  // revision 2, effective
  return ::setxattr(path.c_str(), "security.capability", value, sizeof value, 0) == 0;
}

inline bool hasCapability(const fs::path& path) {
  return ::getxattr(path.c_str(), "security.capability", nullptr, 0) >= 0;
}

// Why disks of a table of cases could not be made, for one skip line once
// the cases that had theirs have run.
class MissingDisks {
 public:
  // Whether the disk stands; where not, notes why under the case's name.
  bool mounted(const std::string& name, const LoopMount& disk) {
    if (!disk.mounted()) note("no " + name + " disk: " + disk.why());
    return disk.mounted();
  }
  void note(const std::string& why) { text_ += (text_.empty() ? "" : "; ") + why; }
  bool any() const { return !text_.empty(); }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

// The bytes the file system holding path can still give to a new file.
inline std::uint64_t roomLeft(const fs::path& path) {
  struct statvfs st {};
  if (::statvfs(path.c_str(), &st) != 0) return 0;
  return std::uint64_t(st.f_bavail) * st.f_frsize;
}

}  // namespace quill::test
