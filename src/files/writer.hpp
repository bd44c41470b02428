#pragma once
// Writing archives. A good archive is never destroyed: everything goes to a
// temporary file beside it, renamed over it only when complete.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "files/record.hpp"
#include "util/errors.hpp"

namespace quill::files {

struct ArchiveInput {
  std::string name;  // at most 60 bytes
  std::vector<std::uint8_t> bytes;
  Format format{true, false};  // scrambled, not compressed, as the packer writes
};

// The archive image of the members, in order. Names over 60 bytes: MessageError.
std::vector<std::uint8_t> encodeArchive(const std::vector<ArchiveInput>& members);

// Writes the members as an archive at path (temp file + rename). Failures
// raise MessageError (a name too long) or IoError and leave path as it was.
void writeArchive(const std::string& path, const std::vector<ArchiveInput>& members);

// The bytes of an opened input as reading it gives them, whatever size it
// reports, with the packer's "size = " line once their number is known. More
// than room bytes raises MessageError, once room + 1 are read or at once when
// the reported size is over room; a failed read raises IoError.
std::vector<std::uint8_t> readMemberBytes(std::FILE* in, const std::string& path, std::uint64_t room);

// The packer: each argument that names a regular file becomes a member named
// exactly as written and holding what reading the file gives, whatever size
// the file reports, one file in memory at a time, with the log lines on
// standard output. Any other argument (missing, a folder, a FIFO, a device)
// is skipped with one line on standard error that names it and why. Raises
// like writeArchive; the old archive then stays.
void packFiles(const std::string& archivePath, const std::vector<std::string>& arguments);

// Prints "<argument> -> <keyed digest>" per argument, then "ok.". The first
// argument that is not a readable regular file (missing, a folder, a FIFO, a
// device) raises IoError naming it; "ok." is then not printed.
void listFileDigests(const std::vector<std::string>& arguments);

}  // namespace quill::files
