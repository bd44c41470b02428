#include "files/protection.hpp"

#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>

namespace quill::files {
namespace {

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

// The file's attributes; 0 or the errno. A file system without them has none.
int readAttributes(int fd, std::vector<Attribute>& into) {
  into.clear();
  std::string names;
  if (readSized(names, [&](char* b, std::size_t n) { return ::flistxattr(fd, b, n); }) < 0) {
    return errno == ENOTSUP ? 0 : errno;
  }
  for (std::size_t at = 0; at < names.size();) {
    const std::string name = names.c_str() + at;
    at += name.size() + 1;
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
  const auto it = std::find_if(attributes.begin(), attributes.end(), [&](const Attribute& a) { return a.name == name; });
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

}  // namespace

int readProtection(int fd, Protection& into) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return errno;
  into.mode = st.st_mode;
  into.uid = st.st_uid;
  into.gid = st.st_gid;
  return readAttributes(fd, into.attributes);
}

int giveProtection(int fd, const Protection& p) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return errno;
  if ((st.st_uid != p.uid || st.st_gid != p.gid) && ::fchown(fd, p.uid, p.gid) != 0) return errno;
  if (const int error = giveAttributes(fd, p.attributes)) return error;
  if (::fchmod(fd, p.mode & 07777) != 0 || ::fstat(fd, &st) != 0) return errno;
  // A set-group-id bit for a group the process is not in is dropped silently.
  return (st.st_mode & 07777) == (p.mode & 07777) ? 0 : EPERM;
}

}  // namespace quill::files
