/*
 * Sets the demo directory, either from the running executable's own path or from a folder the
 * caller gives, then reads the whole archive there, verifies it with scanRecords and stores the
 * member list. A failure to read ends in fileNotFound and damage in fatalError. The directory must
 * be stored before loadArchive runs, since the archive path is built from it.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

#include "files/packed.hpp"
#include "files/scan.hpp"
#include "util/output.hpp"
#include "util/regular_file.hpp"

namespace quill::files {
namespace {

// Reads the whole archive with one read of its size; anything short of that
// is a read failure, not garbage to verify. Only a regular file is read: a
// FIFO or a device in its place would block or never end.
std::vector<std::uint8_t> readArchiveImage(const std::string& path) {
  auto opened = openRegularFile(path);
  if (std::holds_alternative<OpenFailure>(opened)) fileNotFound(path);
  FileHandle handle = std::get<FileHandle>(std::move(opened));
  struct stat st {};
  if (::fstat(::fileno(handle.get()), &st) != 0) fileNotFound(path);
  if (std::uint64_t(st.st_size) > kMaxArchiveSize) fatalError("data corrupted: " + path);
  std::vector<std::uint8_t> image(std::size_t(st.st_size));
  const std::size_t got = readFully(handle.get(), image.data(), image.size());
  if (got != image.size() || std::ferror(handle.get())) fileNotFound(path);
  if (!closeFile(handle)) fileNotFound(path);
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
    // readlink neither adds a terminating null nor reports truncation; a result that fills the
    // buffer may have been cut short, so the buffer doubles and the link is read again.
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
  // The trailing slash is kept so that file names can be appended directly: /opt/demo/run gives
  // /opt/demo/.
  const std::string directory = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  if (!isRegularFile(path)) fatalError("fatal error: demo executable not found");
  demoDirectoryVar().write(directory);
}

void initPackedFiles() {
  initDemoDirectory();
  loadArchive();
}

void initPackedFilesFrom(const std::string& directory) {
  // A slash is added where it is missing, giving the same form that initDemoDirectory stores; an
  // empty directory stays empty.
  demoDirectoryVar().write(directory.empty() || directory.back() == '/' ? directory
                                                                        : directory + "/");
  loadArchive();
}

}  // namespace quill::files
