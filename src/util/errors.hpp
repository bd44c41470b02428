#pragma once
// The failure kinds of the program. Which handler sees which kind decides the
// exit status, so every failure is raised as exactly one of these.
#include <stdexcept>
#include <string>

namespace quill {

// An error raised with a message: the start-up handler prints it on standard
// output and the show ends with status 1.
struct MessageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// An input/output failure (also an unregistered texture name): never caught by
// the start-up handler; main prints it on standard error, status 1.
struct IoError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A failed internal assumption, such as reading a cell that was never filled.
struct InternalError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A value that matched none of the cases its code handles.
struct UnmatchedCaseError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

}  // namespace quill
