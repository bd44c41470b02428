/*
 * Builds and writes archives in which each member is a header from sealMember followed by its
 * bytes, scrambled with the archive key when its format says so. encodeArchive assembles the whole
 * image in memory for writeArchive, while packFiles streams member after member into an
 * AtomicFile, reading each input through readMemberBytes with the room still left under
 * kMaxArchiveSize. In both paths the keyed digest is taken from the plain bytes before sealMember
 * scrambles them, and an oversized name, member or total raises MessageError.
 */
#include "files/writer.hpp"

#include <sys/stat.h>

#include <algorithm>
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

// The check counts bytes, not characters, and a name of exactly kMaxNameLength bytes still passes.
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
  // The caller computed the digest beforehand, so it covers the unscrambled bytes; data is changed
  // in place and must hold length bytes.
  if (format.isEncrypted) xorScramble(data, archiveKey(), length, kKeyLength);
  std::array<std::uint8_t, kHeaderSize> header{};
  writeRecordHeader(header.data(), f);
  return header;
}

}  // namespace

std::vector<std::uint8_t> encodeArchive(const std::vector<ArchiveInput>& members) {
  std::vector<std::uint8_t> image;
  for (const ArchiveInput& m : members) {
    checkName(m.name);
    if (m.bytes.size() > kMaxArchiveSize) throw MessageError("member too large: " + m.name);
    // A copy, because sealMember scrambles in place and the members are const.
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

// The size that fstat reports is only where reading starts: a file under /proc
// reports 0 and holds text, one under /sys reports 4096 and holds less.
std::vector<std::uint8_t> readMemberBytes(std::FILE* in, const std::string& path, std::uint64_t room) {
  struct stat st {};
  if (::fstat(::fileno(in), &st) != 0) {
    throw IoError("cannot examine " + path + ": " + std::strerror(errno));
  }
  if (std::uint64_t(st.st_size) > kMaxArchiveSize) {
    throw MessageError("file too large for the archive: " + path);
  }
  const auto tooLarge = [&] { return MessageError("archive too large at " + path); };
  // A reported size over room fails before any allocation; a short or zero reported size falls
  // through to the growth loop below.
  if (std::uint64_t(st.st_size) > room) throw tooLarge();
  std::vector<std::uint8_t> bytes(std::size_t(st.st_size));
  std::size_t got = readFully(in, bytes.data(), bytes.size());
  // One byte more tells whether the file goes on; only then does the buffer
  // grow, in doubling steps, so an honest size is read without a copy.
  int next;
  // The loop stops once got reaches room + 1, one byte past the limit, which is enough to prove
  // overflow. Example with a 100-byte /proc file and ample room: the size is 0, fgetc takes the
  // first byte, step is min(max(0, 65536), room + 1) = 65536, readFully adds the other 99, and got
  // 100 < 65536 ends the loop.
  while (got == bytes.size() && got <= room && (next = std::fgetc(in)) != EOF) {
    const std::uint64_t step = std::min<std::uint64_t>(std::max<std::uint64_t>(got, 1 << 16), room + 1 - got);
    bytes.resize(got + std::size_t(step));
    bytes[got++] = std::uint8_t(next);
    got += readFully(in, bytes.data() + got, std::size_t(step) - 1);
  }
  if (std::ferror(in)) throw IoError("cannot read " + path + ": " + std::strerror(errno));
  if (got > room) throw tooLarge();
  bytes.resize(got);
  printLine("size = " + std::to_string(got));
  return bytes;
}

void packFiles(const std::string& archivePath, const std::vector<std::string>& arguments) {
  printLine("output = " + archivePath);
  AtomicFile out(archivePath);
  std::uint64_t written = 0;
  for (const std::string& x : arguments) {
    auto opened = openRegularFile(x);
    const auto* failure = std::get_if<OpenFailure>(&opened);
    // Every failure except Unreadable is skipped; an Unreadable one goes on to the name check and
    // the log line, then aborts the whole pack at the IoError below.
    if (failure != nullptr && failure->kind != OpenFailure::Unreadable) {
      // Left out of the log and the archive, but a typo stays visible.
      printErrorLine("packarchive: skipped " + oneLine(x) + ": " + failure->text());
      continue;
    }
    checkName(x);
    printLine("processing " + x);
    if (failure != nullptr) throw IoError("cannot open " + x + ": " + failure->text());
    const FileHandle in = std::get<FileHandle>(std::move(opened));
    const std::uint64_t used = written + kHeaderSize;
    // Room left for this member's bytes after its header; it is 0 once the header alone reaches
    // the limit, so any nonempty file then fails.
    const std::uint64_t room = used < kMaxArchiveSize ? kMaxArchiveSize - used : 0;
    std::vector<std::uint8_t> bytes = readMemberBytes(in.get(), x, room);
    printLine("readed");
    const std::int32_t n = std::int32_t(bytes.size());
    const MD5 digest = keyedDigest(bytes.data(), n);
    printLine(x + " -> " + md5Text(digest));
    const auto header = sealMember(x, bytes.data(), n, Format{true, false}, digest);
    written += header.size() + bytes.size();
    out.write(header.data(), header.size());
    out.write(bytes.data(), bytes.size());
  }
  // Reached only when every member was written; an exception earlier leaves commit uncalled.
  out.commit();
  printLine("ok.");
}

void listFileDigests(const std::vector<std::string>& arguments) {
  for (const std::string& x : arguments) printLine(x + " -> " + md5Text(keyedDigestOfFile(x)));
  printLine("ok.");
}

}  // namespace quill::files
