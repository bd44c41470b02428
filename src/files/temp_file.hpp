#pragma once
// Temporary files beside a file being saved. A named one is called tempPrefix
// followed by a fixed number of random letters, whatever the final name, so it
// never makes a name too long. Its writer holds an exclusive flock on it from
// before the name exists until the name is gone, so a temporary that nobody
// holds locked was left by a writer that was killed; removeStaleTemps removes
// those of this user's, but never the file being saved, which may have such a
// name too. Process ids play no part: writers in another PID namespace are
// safe.
// A temporary is readable by its owner only until its writer gives it the
// final file's protection, just before it takes the final name.
#include <sys/types.h>

#include <string>
#include <string_view>

namespace quill::files {

inline constexpr std::string_view tempPrefix = ".quill-save-";

struct TempFile {
  int fd = -1;       // open for reading and writing, locked; -1 on failure
  std::string name;  // in its folder; empty while it has none
  int error = 0;     // the errno of a failure
};

bool isTempName(std::string_view name);

// A new empty temporary in the folder (a directory descriptor), made with
// mode as an open that creates a file would, unnamed where the file system
// allows and where it can be named later (which takes /proc).
TempFile makeTemp(int folder, mode_t mode = 0600);
// The same, but only unnamed: a failure where that cannot be had.
TempFile makeUnnamedTemp(int folder, mode_t mode = 0600);
// A new empty temporary in the folder that has a name from the start.
TempFile makeNamedTemp(int folder, mode_t mode = 0600);
// Gives an unnamed temporary its name in the folder; 0 or the errno.
int nameTemp(TempFile& temp, int folder);
// Links an unnamed temporary into the folder as name, which must not exist
// yet; 0 or the errno (EEXIST where it does).
int linkTemp(const TempFile& temp, int folder, const std::string& name);

// Removes the temporaries in the folder that no writer holds, other than the
// file open as own (the file being saved; -1 for a new one). Only regular
// files of the effective user's can be ours: anything else with such a name
// is left alone, and only a regular file is ever opened.
void removeStaleTemps(int folder, int own);

}  // namespace quill::files
