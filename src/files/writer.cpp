#include "files/writer.hpp"

#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "files/atomic_file.hpp"
#include "files/keys.hpp"
#include "files/packed.hpp"
#include "files/scan.hpp"
#include "files/scramble.hpp"
#include "util/errors.hpp"
#include "util/one_line.hpp"
#include "util/output.hpp"
#include "util/regular_file.hpp"

namespace quill::files {
namespace {

void checkName(const std::string& name) {
  if (name.size() > std::size_t(kMaxNameLength)) {
    throw MessageError("member name longer than 60 bytes: " + name);
  }
}

// Scrambles the plain bytes in place when the format says so and returns the
// header that goes in front of them.
std::array<std::uint8_t, kHeaderSize> sealMember(const std::string& name, std::uint8_t* data,
                                                 std::int32_t length, const Format& format,
                                                 const MD5& digest) {
  File f;
  f.f_name = name;
  f.f_hash = digest;
  f.f_format = format;
  f.f_len = length;
  if (format.isEncrypted) xorScramble(data, archiveKey(), length, kKeyLength);
  std::array<std::uint8_t, kHeaderSize> header{};
  writeRecordHeader(header.data(), f);
  return header;
}

// The whole of an opened input; its size is printed once known.
std::vector<std::uint8_t> readWholeFile(std::FILE* in, const std::string& path) {
  struct stat st {};
  if (::fstat(::fileno(in), &st) != 0) {
    throw IoError("cannot examine " + path + ": " + std::strerror(errno));
  }
  if (std::uint64_t(st.st_size) > kMaxArchiveSize) {
    throw MessageError("file too large for the archive: " + path);
  }
  printLine("size = " + std::to_string(st.st_size));
  std::vector<std::uint8_t> bytes(std::size_t(st.st_size));
  if (readFully(in, bytes.data(), bytes.size()) != bytes.size()) {
    throw IoError("cannot read " + path + ": short read");
  }
  return bytes;
}

}  // namespace

std::vector<std::uint8_t> encodeArchive(const std::vector<ArchiveInput>& members) {
  std::vector<std::uint8_t> image;
  for (const ArchiveInput& m : members) {
    checkName(m.name);
    if (m.bytes.size() > kMaxArchiveSize) throw MessageError("member too large: " + m.name);
    std::vector<std::uint8_t> data = m.bytes;
    const std::int32_t n = std::int32_t(data.size());
    const auto header = sealMember(m.name, data.data(), n, m.format, keyedDigest(data.data(), n));
    image.insert(image.end(), header.begin(), header.end());
    image.insert(image.end(), data.begin(), data.end());
    if (image.size() > kMaxArchiveSize) throw MessageError("archive too large");
  }
  return image;
}

void writeArchive(const std::string& path, const std::vector<ArchiveInput>& members) {
  const std::vector<std::uint8_t> image = encodeArchive(members);
  replaceFile(path, {reinterpret_cast<const char*>(image.data()), image.size()});
}

void packFiles(const std::string& archivePath, const std::vector<std::string>& arguments) {
  printLine("output = " + archivePath);
  AtomicFile out(archivePath);
  std::uint64_t written = 0;
  for (const std::string& x : arguments) {
    auto opened = openRegularFile(x);
    const auto* failure = std::get_if<OpenFailure>(&opened);
    if (failure != nullptr && failure->kind != OpenFailure::Unreadable) {
      // Left out of the log and the archive, but a typo stays visible.
      printErrorLine("packarchive: skipped " + oneLine(x) + ": " + failure->text());
      continue;
    }
    checkName(x);
    printLine("processing " + x);
    if (failure != nullptr) throw IoError("cannot open " + x + ": " + failure->text());
    const FileHandle in = std::get<FileHandle>(std::move(opened));
    std::vector<std::uint8_t> bytes = readWholeFile(in.get(), x);
    printLine("readed");
    const std::int32_t n = std::int32_t(bytes.size());
    const MD5 digest = keyedDigest(bytes.data(), n);
    printLine(x + " -> " + md5Text(digest));
    const auto header = sealMember(x, bytes.data(), n, Format{true, false}, digest);
    written += header.size() + bytes.size();
    if (written > kMaxArchiveSize) throw MessageError("archive too large at " + x);
    out.write(header.data(), header.size());
    out.write(bytes.data(), bytes.size());
  }
  out.commit();
  printLine("ok.");
}

void listFileDigests(const std::vector<std::string>& arguments) {
  for (const std::string& x : arguments) printLine(x + " -> " + md5Text(keyedDigestOfFile(x)));
  printLine("ok.");
}

}  // namespace quill::files
