#include "files/allocation.hpp"

#include <linux/fiemap.h>
#include <linux/fs.h>
#include <linux/magic.h>
#include <sys/ioctl.h>
#include <sys/vfs.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace quill::files {
namespace {

// Extents whose blocks a write may have to place anew.
constexpr std::uint32_t unsettled = FIEMAP_EXTENT_UNKNOWN | FIEMAP_EXTENT_DELALLOC | FIEMAP_EXTENT_ENCODED |
                                    FIEMAP_EXTENT_NOT_ALIGNED | FIEMAP_EXTENT_DATA_INLINE |
                                    FIEMAP_EXTENT_DATA_TAIL | FIEMAP_EXTENT_SHARED;

// Whether the file's extents cover [0, length) without a gap or an unsettled one.
bool allocatedThrough(int fd, std::uint64_t length) {
  constexpr std::uint32_t batch = 64;
  std::vector<std::uint64_t> storage((sizeof(fiemap) + batch * sizeof(fiemap_extent)) / sizeof(std::uint64_t) + 1);
  auto* map = reinterpret_cast<fiemap*>(storage.data());
  std::uint64_t covered = 0;
  while (covered < length) {
    *map = fiemap{};
    map->fm_start = covered;
    map->fm_length = length - covered;
    map->fm_flags = FIEMAP_FLAG_SYNC;
    map->fm_extent_count = batch;
    if (::ioctl(fd, FS_IOC_FIEMAP, map) != 0 || map->fm_mapped_extents == 0) return false;
    for (std::uint32_t i = 0; i < map->fm_mapped_extents; ++i) {
      const fiemap_extent& extent = map->fm_extents[i];
      if (extent.fe_logical > covered || (extent.fe_flags & unsettled) != 0) return false;
      covered = std::max<std::uint64_t>(covered, extent.fe_logical + extent.fe_length);
      if (covered >= length) return true;
      if (extent.fe_flags & FIEMAP_EXTENT_LAST) return false;
    }
  }
  return true;
}

}  // namespace

// A copy-on-write or log-structured file system never does.
bool overwritesWhereItStands(int fd) {
  struct statfs fs {};
  if (::fstatfs(fd, &fs) != 0) return false;
  return fs.f_type == EXT2_SUPER_MAGIC || fs.f_type == XFS_SUPER_MAGIC;  // ext2, ext3 and ext4 alike
}

bool rewritesInPlace(int fd, off_t length) {
  return length <= 0 || (overwritesWhereItStands(fd) && allocatedThrough(fd, std::uint64_t(length)));
}

}  // namespace quill::files
