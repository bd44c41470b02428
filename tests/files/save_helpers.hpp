#pragma once
// What the save tests share: a file's status, a save whose failure is an exit
// status, and files made with a mode.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <string>

#include "files/atomic_file.hpp"
#include "util/errors.hpp"
#include "../common/process.hpp"

namespace quill::test {

inline struct stat statOf(const fs::path& p) {
  struct stat st {};
  EXPECT_EQ(::lstat(p.c_str(), &st), 0) << p;
  return st;
}

// 0 when the save went through, 1 when it failed as an input/output failure.
inline int trySave(const fs::path& path, const std::string& text) {
  try {
    files::replaceFile(path.string(), text);
    return 0;
  } catch (const IoError&) {
    return 1;
  }
}

inline void writeFile(const fs::path& path, const std::string& text, mode_t mode) {
  writeBytes(path, bytesOf(text));
  ASSERT_EQ(::chmod(path.c_str(), mode), 0);
}

}  // namespace quill::test
