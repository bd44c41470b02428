/*
 * TempDir owns a unique folder and removes it with everything in it when it is destroyed. The free
 * functions read and write whole files by path, so a test can fill the folder and compare what a
 * tool left there.
 */
#pragma once
// Files for tests: a scratch folder that goes away with the test, whole-file
// reads and writes, and made-up contents.
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace quill::test {

namespace fs = std::filesystem;

class TempDir {
 public:
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "quill-test-XXXXXX").string();
    // mkdtemp fills in the X's in place; without a folder the test cannot go on, so the process
    // stops.
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    path_ = pattern;
  }
  ~TempDir() {
    // The error_code keeps the destructor from throwing; a folder that cannot be removed is left
    // behind.
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const fs::path& path() const { return path_; }
  // The trailing slash lets callers append a file name directly.
  std::string str() const { return path_.string() + "/"; }

 private:
  fs::path path_;
};

inline std::vector<std::uint8_t> readBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  // A file that cannot be opened reads as empty.
  return {std::istreambuf_iterator<char>(in), {}};
}

inline std::string readText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

inline void writeBytes(const fs::path& p, const std::vector<std::uint8_t>& bytes) {
  // Missing parent folders are made first, so the open does not fail.
  if (p.has_parent_path()) fs::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// The names in dir, sorted.
inline std::vector<std::string> entriesIn(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

inline std::vector<std::uint8_t> bytesOf(const std::string& s) { return {s.begin(), s.end()}; }

// Deterministic bytes that are not a simple pattern.
inline std::vector<std::uint8_t> noiseBytes(std::size_t n, std::uint32_t seed = 1) {
  std::vector<std::uint8_t> v(n);
  for (auto& b : v) {
    // Only the high byte is kept, since the low bits of this kind of generator repeat quickly.
    seed = seed * 1664525u + 1013904223u;
    b = std::uint8_t(seed >> 24);
  }
  return v;
}

}  // namespace quill::test
