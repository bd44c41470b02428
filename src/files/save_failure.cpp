/*
 * Turns a SaveFailure into the reason printed after the path. System gives the errno's strerror
 * text, each of the save's own kinds gives a fixed sentence, and HeldByAnotherSave also names
 * savePatience in seconds.
 */
#include "files/save_failure.hpp"

#include <cstring>

#include "files/save_lock.hpp"

namespace quill::files {

std::string SaveFailure::text() const {
  switch (kind) {
    case None:
      return "no failure";
    case System:
      return std::strerror(error);
    case LockedByOther:
      return "another program holds a lock on the file";
    case HeldByAnotherSave:
      return "another save has held the file for more than " + std::to_string(savePatience.count()) +
             " s; the old text is kept";
    case OverwriteNeedsRoom:
      return "it must be written over in place, which could need more room than the disk has here "
             "(a sparse, shared or copy-on-write file); the old text is kept";
  }
  return "unknown failure";
}

// Lets a caller pass an errno straight through: 0 gives None, which tests false.
SaveFailure systemFailure(int error) { return error == 0 ? SaveFailure{} : SaveFailure{SaveFailure::System, error}; }

}  // namespace quill::files
