#pragma once
// Writing archives. A good archive is never destroyed: everything goes to a
// temporary file beside it, renamed over it only when complete.
#include <cstdint>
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

// The packer: each argument that names a regular file becomes a member named
// exactly as written, one file in memory at a time, with the log lines on
// standard output. Any other argument (missing, a folder, a FIFO, a device)
// is skipped with one line on standard error that names it and why. Raises
// like writeArchive; the old archive then stays.
void packFiles(const std::string& archivePath, const std::vector<std::string>& arguments);

// Prints "<argument> -> <keyed digest>" per argument, then "ok.". The first
// argument that is not a readable regular file (missing, a folder, a FIFO, a
// device) raises IoError naming it; "ok." is then not printed.
void listFileDigests(const std::vector<std::string>& arguments);

}  // namespace quill::files
