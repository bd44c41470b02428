/*
 * Keeps two shared settings: the folder holding stuff.dat ("./" by default) and the list of its
 * members. It also finds and opens members by name. lookupPackedFile turns backslashes into
 * slashes and searches the list for an exact name; openPackedFile then opens stuff.dat in that
 * folder and seeks to the member's offset. Each failure prints one line through fatalError, which
 * then exits with status 1.
 */
#include <algorithm>

#include "files/packed.hpp"
#include "util/exit.hpp"
#include "util/one_line.hpp"
#include "util/output.hpp"
#include "util/path.hpp"
#include "util/regular_file.hpp"

namespace quill::files {

Cell<std::string>& demoDirectoryVar() {
  static Cell<std::string> c{"demoDirectoryVar", "./"};
  return c;
}

Cell<std::vector<File>>& archiveDirectoryVar() {
  static Cell<std::vector<File>> c{"archiveDirectoryVar"};
  return c;
}

std::string getDemoDirectory() { return demoDirectoryVar().read(); }
std::vector<File> getArchiveDirectory() { return archiveDirectoryVar().read(); }

std::string archivePathIn(const std::string& directory) {
  return joinPath(directory, "stuff.dat");
}

void fatalError(const std::string& message) {
  printLine(oneLine(message));
  exitProcess(1);
}

void fileNotFound(const std::string& name, const std::string&) {
  fatalError("fatal error: file not found: " + name);
}

File lookupPackedFile(const std::string& name) {
  std::string mapped = name;
  // A name given as "sub\a.txt" is looked up as "sub/a.txt".
  std::replace(mapped.begin(), mapped.end(), '\\', '/');
  // The search runs inside with, and the match is copied out, so the returned File does not point
  // into the shared list.
  std::optional<File> found = archiveDirectoryVar().with([&](const std::vector<File>& files) {
    auto it = std::find_if(files.begin(), files.end(),
                           [&](const File& f) { return f.f_name == mapped; });
    return it == files.end() ? std::nullopt : std::optional<File>(*it);
  });
  if (!found) fileNotFound(mapped);
  return std::move(*found);
}

FileHandle openPackedFile(const std::string& name) {
  const File entry = lookupPackedFile(name);
  auto opened = openRegularFile(archivePathIn(getDemoDirectory()));
  if (std::holds_alternative<OpenFailure>(opened)) fileNotFound("stuff.dat");
  FileHandle handle = std::get<FileHandle>(std::move(opened));
  if (std::fseek(handle.get(), entry.f_offset, SEEK_SET) != 0) fileNotFound("stuff.dat");
  // Encrypted or compressed members are refused only after the open and the seek have succeeded,
  // so a handle that is returned stands at the first byte of a member stored plain.
  if (entry.f_format.isEncrypted) fatalError("seeking at encrypted data");
  if (entry.f_format.isCompressed) fatalError("seeking at compressed data");
  return handle;
}

}  // namespace quill::files
