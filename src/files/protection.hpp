#pragma once
// What decides who may do what with a file, apart from its contents: its
// mode, owner and group, and its extended attributes (a POSIX ACL is two of
// them). A file that replaces another takes the old one's whole protection.
#include <sys/types.h>

#include <string>
#include <vector>

namespace quill::files {

struct Attribute {
  std::string name;
  std::string value;
};

struct Protection {
  mode_t mode = 0;  // with the file-type bits
  uid_t uid = 0;
  gid_t gid = 0;
  std::vector<Attribute> attributes;  // in the order the file system lists them
};

// The protection of the file open as fd; 0 or the errno (EACCES, say, where
// an attribute may not be read by this process).
int readProtection(int fd, Protection& into);

// Gives the file open as fd exactly the protection p: owner and group first
// (a change of owner drops set-id bits and file capabilities), then the
// attributes, then the mode. 0 or the errno of the first part that the
// process may not give.
int giveProtection(int fd, const Protection& p);

}  // namespace quill::files
