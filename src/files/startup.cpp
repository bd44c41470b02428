#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "files/packed.hpp"
#include "files/scan.hpp"
#include "util/output.hpp"

namespace quill::files {
namespace {

bool isExistingNonDirectory(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

// Reads the whole archive with one read of its size; anything short of that
// is a read failure, not garbage to verify.
std::vector<std::uint8_t> readArchiveImage(const std::string& path) {
  FileHandle handle(std::fopen(path.c_str(), "rb"));
  if (!handle) fileNotFound(path);
  struct stat st {};
  if (::fstat(::fileno(handle.get()), &st) != 0) fileNotFound(path);
  if (std::uint64_t(st.st_size) > kMaxArchiveSize) fatalError("data corrupted: " + path);
  std::vector<std::uint8_t> image(std::size_t(st.st_size));
  std::size_t got = 0;
  while (got < image.size()) {
    const std::size_t n = std::fread(image.data() + got, 1, image.size() - got, handle.get());
    if (n == 0) break;
    got += n;
  }
  if (got != image.size() || std::ferror(handle.get())) fileNotFound(path);
  if (std::fclose(handle.release()) != 0) fileNotFound(path);
  return image;
}

void loadArchive() {
  const std::string path = archivePathIn(getDemoDirectory());
  std::vector<std::uint8_t> image = readArchiveImage(path);
  ScanResult result = scanRecords(image, path);
  if (auto* failure = std::get_if<ScanFailure>(&result)) fatalError(failure->message);
  archiveDirectoryVar().write(std::move(std::get<std::vector<File>>(result)));
  printLine("oke");
}

}  // namespace

void initDemoDirectory() {
  std::vector<char> buf(4096);
  for (;;) {
    const ssize_t n = ::readlink("/proc/self/exe", buf.data(), buf.size());
    if (n < 0) fatalError("fatal error: demo executable not found");
    if (std::size_t(n) < buf.size()) {
      buf.resize(std::size_t(n));
      break;
    }
    buf.resize(buf.size() * 2);
  }
  const std::string path(buf.begin(), buf.end());
  const std::size_t slash = path.rfind('/');
  const std::string directory = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  if (!isExistingNonDirectory(path)) fatalError("fatal error: demo executable not found");
  demoDirectoryVar().write(directory);
}

void initPackedFiles() {
  initDemoDirectory();
  loadArchive();
}

void initPackedFilesFrom(const std::string& directory) {
  demoDirectoryVar().write(directory.empty() || directory.back() == '/' ? directory
                                                                        : directory + "/");
  loadArchive();
}

}  // namespace quill::files
