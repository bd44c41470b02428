#pragma once
// Why a save could not go through: the errno of a call, or a reason of the
// save's own that no errno says well ("Resource temporarily unavailable" for a
// lock someone else holds tells the user nothing).
#include <string>

namespace quill::files {

struct SaveFailure {
  enum Kind {
    None,
    System,              // error holds the errno
    LockedByOther,       // another program holds a lock over the save's byte
    HeldByAnotherSave,   // another save of ours did not let go in time
    OverwriteNeedsRoom,  // writing over the old text could run out of room
  };
  Kind kind = None;
  int error = 0;

  explicit operator bool() const { return kind != None; }
  // The reason as it follows "cannot write PATH: ".
  std::string text() const;
};

// No failure for 0, else the errno's.
SaveFailure systemFailure(int error);

}  // namespace quill::files
