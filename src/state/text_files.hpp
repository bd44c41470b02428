#pragma once
// The parameter events and the scene store as text files: loaded from the
// archive members "Rec/params.txt" and "Rec/store.txt", written to files of
// the same paths (relative to the current directory) as one line without a
// final line break, and backed up under time-stamped names in "RecBackup/".
//
// Loading reads the whole text at once: a text that is not exactly one value
// (white space around it allowed) throws text::ParseFailure before the cell
// changes; a missing member ends the program through the archive reader.
// Saving never destroys the file it replaces: the text goes to a temporary
// file beside it that is renamed over it only when complete; a failed save
// throws IoError naming the path and leaves the old file as it was. A value
// that is NaN or infinite prints but would not read back, so a save holding
// one fails the same way before anything is opened.
#include <string>

namespace quill::state {

inline constexpr const char* paramsPath = "Rec/params.txt";
inline constexpr const char* storePath = "Rec/store.txt";

void loadParams();
void saveParams();
void saveParamsTo(const std::string& path);
void backupParams();  // RecBackup/params<time stamp>.txt

void loadStore();
void saveStore();
void saveStoreTo(const std::string& path);
void backupStore();  // RecBackup/scenes<time stamp>.txt

// The texts that the savers write.
std::string paramsText();
std::string storeText();

}  // namespace quill::state
