#pragma once
// What decides who may do what with a file, apart from its contents: its
// mode, owner and group, its extended attributes (a POSIX ACL is two of
// them; not its capabilities, which new contents never keep), the inode
// flags its owner chose and its quota project; and with it how the file's
// data is laid out (btrfs NOCOW, XFS allocation hints). A file that replaces
// another takes the old one's whole protection.
#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace quill::files {

// The attribute that holds a file's capabilities, which the kernel drops
// whenever the file's contents change, as the plain open's write does.
inline constexpr const char* capabilityAttribute = "security.capability";

struct Attribute {
  std::string name;
  std::string value;
};

// XFS's hints for where a file's data goes.
struct AllocationHints {
  std::uint32_t flags = 0;          // FS_XFLAG_EXTSIZE, _COWEXTSIZE, _NODEFRAG, _FILESTREAM
  std::uint32_t extentSize = 0;     // in bytes, with FS_XFLAG_EXTSIZE
  std::uint32_t cowExtentSize = 0;  // in bytes, with FS_XFLAG_COWEXTSIZE
  bool operator==(const AllocationHints&) const = default;
};

struct Protection {
  mode_t mode = 0;  // with the file-type bits
  uid_t uid = 0;
  gid_t gid = 0;
  std::vector<Attribute> attributes;  // in the order the file system lists them
  unsigned flags = 0;                 // the inode flags (FS_*_FL) a new file can take over
  std::uint32_t projectId = 0;        // of the project quota
  unsigned layoutFlags = 0;           // FS_NOCOW_FL, which btrfs gives only to an empty file
  AllocationHints hints;
};

// The protection of the file open as fd; 0 or the errno (EACCES, say, where
// an attribute may not be read by this process). A file system without
// attributes, inode flags or projects has none.
int readProtection(int fd, Protection& into);

// Gives the file open as fd, a new one, exactly the protection p: owner and
// group first (a change of owner drops set-id bits and file capabilities),
// then the attributes, the project, the flags, and the mode last (a change
// of project drops set-id bits too). 0 or the errno of the first part that
// the process may not give; EXDEV where the file's folder holds its files to
// another project. Leaves what giveWhileEmpty gave as it is.
int giveProtection(int fd, const Protection& p);

// Gives the file open as fd, a new one still empty, the part of p it could
// not take once it has data: the layout flags and the allocation hints. Only
// what differs from what it has (from its folder, say) is set, so a file gets
// from the protection of an empty file in the same folder nothing new. 0 or
// the errno; EOPNOTSUPP where the file system drops a value silently.
int giveWhileEmpty(int fd, const Protection& p);

}  // namespace quill::files
