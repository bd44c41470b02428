#pragma once
// The failure of a lookup outside an array's bounds.
#include "util/errors.hpp"

namespace quill::state {

// Raised for an index outside an array's bounds; an internal failure, so no
// start-up handler swallows it.
struct IndexOutOfRangeError : InternalError {
  using InternalError::InternalError;
};

}  // namespace quill::state
