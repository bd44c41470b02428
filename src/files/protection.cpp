#include "files/protection.hpp"

#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>

namespace quill::files {
namespace {

// The inode flags a new file takes over from the one it replaces: those its
// owner chose for how the file is used (synced, dumped, read, compressed, its
// data journalled or mapped), which a plain open keeps. Not IMMUTABLE or
// APPEND (such a file is never opened for writing), not those that describe
// its layout (EXTENT, INLINE_DATA, ENCRYPT, VERITY, ...) or apply to folders
// only, and not NOCOW, which btrfs gives only to a file still empty.
constexpr unsigned carriedFlags = FS_SECRM_FL | FS_UNRM_FL | FS_COMPR_FL | FS_SYNC_FL | FS_NODUMP_FL | FS_NOATIME_FL |
                                  FS_NOCOMP_FL | FS_JOURNAL_DATA_FL | FS_NOTAIL_FL | FS_DAX_FL;

// The inode flags given while the file is empty: btrfs leaves NOCOW on a file
// with data as it is, without a word.
constexpr unsigned emptyOnlyFlags = FS_NOCOW_FL;

// XFS's allocation hints, given while the file is empty too. XFS refuses
// another extent size to a file with data; the others it would take later,
// but the copy-on-write extent size and FILESTREAM steer where the text's
// blocks go, so they are wanted before it is written, and NODEFRAG (for
// xfs_fsr) goes in the same call.
constexpr std::uint32_t hintFlags = FS_XFLAG_EXTSIZE | FS_XFLAG_COWEXTSIZE | FS_XFLAG_NODEFRAG | FS_XFLAG_FILESTREAM;

// Calls fill(buffer, size) until the buffer is large enough for its answer;
// the size it reports or -1 with errno.
template <class Fill>
ssize_t readSized(std::string& buffer, Fill fill) {
  for (;;) {
    const ssize_t size = fill(nullptr, 0);
    if (size < 0) return size;
    buffer.resize(std::size_t(size));
    const ssize_t got = fill(buffer.data(), buffer.size());
    if (got >= 0) {
      buffer.resize(std::size_t(got));
      return got;
    }
    if (errno != ERANGE) return got;  // ERANGE: it grew meanwhile
  }
}

// The file's attributes but its capabilities; 0 or the errno. A file system
// without them has none.
int readAttributes(int fd, std::vector<Attribute>& into) {
  into.clear();
  std::string names;
  if (readSized(names, [&](char* b, std::size_t n) { return ::flistxattr(fd, b, n); }) < 0) {
    return errno == ENOTSUP ? 0 : errno;
  }
  for (std::size_t at = 0; at < names.size();) {
    const std::string name = names.c_str() + at;
    at += name.size() + 1;
    if (name == capabilityAttribute) continue;  // never passed on
    std::string value;
    if (readSized(value, [&](char* b, std::size_t n) { return ::fgetxattr(fd, name.c_str(), b, n); }) < 0) {
      if (errno == ENODATA) continue;  // removed meanwhile
      return errno;
    }
    into.push_back({name, std::move(value)});
  }
  return 0;
}

const Attribute* find(const std::vector<Attribute>& attributes, std::string_view name) {
  const auto it =
      std::find_if(attributes.begin(), attributes.end(), [&](const Attribute& a) { return a.name == name; });
  return it == attributes.end() ? nullptr : &*it;
}

int giveAttributes(int fd, const std::vector<Attribute>& wanted) {
  std::vector<Attribute> present;
  if (const int error = readAttributes(fd, present)) return error;
  for (const Attribute& a : wanted) {
    const Attribute* there = find(present, a.name);
    if (there != nullptr && there->value == a.value) continue;
    if (::fsetxattr(fd, a.name.c_str(), a.value.data(), a.value.size(), 0) != 0) return errno;
  }
  // Such as the access ACL a new file takes from its folder's default ACL.
  for (const Attribute& a : present) {
    if (find(wanted, a.name) == nullptr && ::fremovexattr(fd, a.name.c_str()) != 0) return errno;
  }
  return 0;
}

// Whether the errno of an inode-flag or project call means that the file
// system has neither (tmpfs, say).
bool noneHere(int error) { return error == ENOTTY || error == EOPNOTSUPP || error == EINVAL || error == ENOSYS; }

// All the file's inode flags; 0 or the errno.
int readFlags(int fd, unsigned& into) {
  int flags = 0;  // the kernel reads and writes an int, whatever the call's type says
  into = 0;
  if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0) return noneHere(errno) ? 0 : errno;
  into = unsigned(flags);
  return 0;
}

// The file's XFS-style attributes (project, xflags, extent sizes); 0 or the
// errno. A file system without them gives all 0.
int readFsxattr(int fd, fsxattr& into) {
  into = {};
  if (::ioctl(fd, FS_IOC_FSGETXATTR, &into) == 0) return 0;
  into = {};
  return noneHere(errno) ? 0 : errno;
}

// A new file has a project only from a folder that hands its own to every
// file made in it, and such a folder admits no file of another (the rename
// would fail). A folder that hands on project 0 is not told from one that
// hands on none: there it is the rename that fails (EXDEV).
int giveProject(int fd, std::uint32_t wanted) {
  fsxattr now{};
  if (const int error = readFsxattr(fd, now)) return error;
  if (now.fsx_projid == wanted) return 0;
  if (now.fsx_projid != 0) return EXDEV;
  now.fsx_projid = wanted;
  return ::ioctl(fd, FS_IOC_FSSETXATTR, &now) == 0 ? 0 : errno;
}

// The flags of mask as wanted, the others as the file has them. A flag the
// file system drops silently counts as refused.
int giveFlags(int fd, unsigned wanted, unsigned mask) {
  unsigned now = 0;
  if (const int error = readFlags(fd, now)) return error;
  const unsigned flags = (now & ~mask) | (wanted & mask);
  if (flags == now) return 0;
  int value = int(flags);
  if (::ioctl(fd, FS_IOC_SETFLAGS, &value) != 0) return errno;
  if (const int error = readFlags(fd, now)) return error;
  return (now & mask) == (wanted & mask) ? 0 : EOPNOTSUPP;
}

// The sizes only with their flags: that is all a file takes.
AllocationHints hintsOf(const fsxattr& fa) {
  AllocationHints hints;
  hints.flags = fa.fsx_xflags & hintFlags;
  if ((hints.flags & FS_XFLAG_EXTSIZE) != 0) hints.extentSize = fa.fsx_extsize;
  if ((hints.flags & FS_XFLAG_COWEXTSIZE) != 0) hints.cowExtentSize = fa.fsx_cowextsize;
  return hints;
}

// The rest (project, other xflags) as the file has them.
int giveHints(int fd, const AllocationHints& wanted) {
  fsxattr fa{};
  if (const int error = readFsxattr(fd, fa)) return error;
  if (hintsOf(fa) == wanted) return 0;
  fa.fsx_xflags = (fa.fsx_xflags & ~hintFlags) | wanted.flags;
  fa.fsx_extsize = wanted.extentSize;
  fa.fsx_cowextsize = wanted.cowExtentSize;
  if (::ioctl(fd, FS_IOC_FSSETXATTR, &fa) != 0) return errno;
  if (const int error = readFsxattr(fd, fa)) return error;
  return hintsOf(fa) == wanted ? 0 : EOPNOTSUPP;
}

}  // namespace

int readProtection(int fd, Protection& into) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return errno;
  into.mode = st.st_mode;
  into.uid = st.st_uid;
  into.gid = st.st_gid;
  if (const int error = readAttributes(fd, into.attributes)) return error;
  unsigned flags = 0;
  if (const int error = readFlags(fd, flags)) return error;
  into.flags = flags & carriedFlags;
  into.layoutFlags = flags & emptyOnlyFlags;
  fsxattr fa{};
  if (const int error = readFsxattr(fd, fa)) return error;
  into.projectId = fa.fsx_projid;
  into.hints = hintsOf(fa);
  return 0;
}

int giveProtection(int fd, const Protection& p) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return errno;
  if ((st.st_uid != p.uid || st.st_gid != p.gid) && ::fchown(fd, p.uid, p.gid) != 0) return errno;
  if (const int error = giveAttributes(fd, p.attributes)) return error;
  if (const int error = giveProject(fd, p.projectId)) return error;
  if (const int error = giveFlags(fd, p.flags, carriedFlags)) return error;
  if (::fchmod(fd, p.mode & 07777) != 0 || ::fstat(fd, &st) != 0) return errno;
  // A set-group-id bit for a group the process is not in is dropped silently.
  return (st.st_mode & 07777) == (p.mode & 07777) ? 0 : EPERM;
}

int giveWhileEmpty(int fd, const Protection& p) {
  // A flag the file has from its folder may exclude a wanted one (btrfs takes
  // NOCOW only once compression is off, and not in the same call), so the
  // carried flags the old file lacks go first.
  if (const int error = giveFlags(fd, 0, carriedFlags & ~p.flags)) return error;
  if (const int error = giveFlags(fd, p.layoutFlags, emptyOnlyFlags)) return error;
  return giveHints(fd, p.hints);
}

}  // namespace quill::files
