#pragma once
// Reading one member's bytes from the archive file, without ending the
// process: the fatal wrappers in packed.hpp decide what a failure prints.
#include <string>
#include <variant>

#include "files/packed.hpp"

namespace quill::files {

enum class ReadFailure { Io, Compressed };

// Opens archivePath (a regular file only), reads entry's f_len bytes at
// f_offset (a file that ends early is an Io failure), descrambles, closes.
std::variant<ReadFailure, MemberBuffer> readMemberData(const std::string& archivePath,
                                                       const File& entry);

}  // namespace quill::files
