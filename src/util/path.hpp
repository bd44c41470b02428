#pragma once
#include <string>

namespace quill {

// directory + '/' + file, without doubling a trailing '/' (nothing for "").
std::string joinPath(const std::string& directory, const std::string& file);

}  // namespace quill
