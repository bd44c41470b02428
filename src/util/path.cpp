/*
 * Joins a directory and a file name, adding a slash only where one is missing.
 */
#include "util/path.hpp"

namespace quill {

std::string joinPath(const std::string& directory, const std::string& file) {
  if (directory.empty() || directory.back() == '/') return directory + file;
  return directory + "/" + file;
}

}  // namespace quill
