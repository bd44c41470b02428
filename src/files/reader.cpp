/*
 * Reads one archive member from disk into a shared buffer, descrambling it with the archive key
 * when its entry is marked encrypted, and hands that buffer out as raw bytes, a string or a
 * decoded image. readMemberData reports failures as values. readPackedFile, which every other
 * reader here goes through, turns those values into the program's fatal or not-found errors. A
 * ByteString is an offset and a length into a buffer it shares.
 */
#include <cstdio>

#include "files/image.hpp"
#include "files/keys.hpp"
#include "files/member.hpp"
#include "files/scramble.hpp"
#include "util/regular_file.hpp"

namespace quill::files {

std::span<const std::uint8_t> ByteString::bytes() const {
  // A default ByteString with no buffer yields an empty span rather than dereferencing null.
  if (!buffer) return {};
  return std::span<const std::uint8_t>(*buffer).subspan(offset, length);
}

std::variant<ReadFailure, MemberBuffer> readMemberData(const std::string& archivePath,
                                                       const File& entry) {
  // A negative f_len would turn into an enormous size_t at the allocation below.
  if (entry.f_len < 0 || entry.f_offset < 0) {
    throw InternalError("archive entry with a negative length or offset: " + entry.f_name);
  }
  auto opened = openRegularFile(archivePath);
  if (std::holds_alternative<OpenFailure>(opened)) return ReadFailure::Io;
  FileHandle handle = std::get<FileHandle>(std::move(opened));
  if (std::fseek(handle.get(), entry.f_offset, SEEK_SET) != 0) return ReadFailure::Io;
  auto buffer = std::make_shared<std::vector<std::uint8_t>>(std::size_t(entry.f_len));
  // An archive cut short after the start-up check gives fewer bytes than the
  // member holds: a failure, never a buffer of key bytes once descrambled.
  const std::size_t got = readFully(handle.get(), buffer->data(), buffer->size());
  if (got != buffer->size() || std::ferror(handle.get())) return ReadFailure::Io;
  if (entry.f_format.isEncrypted) {
    xorScramble(buffer->data(), archiveKey(), entry.f_len, kKeyLength);
  }
  if (entry.f_format.isCompressed) return ReadFailure::Compressed;
  if (!closeFile(handle)) return ReadFailure::Io;
  return MemberBuffer(std::move(buffer));
}

MemberBuffer readPackedFile(const std::string& name) {
  const File entry = lookupPackedFile(name);
  auto result = readMemberData(archivePathIn(getDemoDirectory()), entry);
  // A compressed member ends the program outright; every other failure is reported as the name not
  // being found.
  if (auto* failure = std::get_if<ReadFailure>(&result)) {
    if (*failure == ReadFailure::Compressed) fatalError("compression not supported yet");
    fileNotFound(name);
  }
  return std::get<MemberBuffer>(std::move(result));
}

ByteString readPackedByteString(const std::string& name) {
  MemberBuffer buffer = readPackedFile(name);
  // The view covers the whole member, from offset 0.
  const std::size_t length = buffer->size();
  return ByteString{std::move(buffer), 0, length};
}

std::string readPackedString(const std::string& name) {
  const MemberBuffer buffer = readPackedFile(name);
  return std::string(buffer->begin(), buffer->end());
}

DecodedImage loadPackedImage(const std::string& name, int channels) {
  const MemberBuffer buffer = readPackedFile(name);
  return decodedOrFail(decodeImage(*buffer, channels));
}

DecodedImage loadPackedImageAsStored(const std::string& name) { return loadPackedImage(name, 0); }

}  // namespace quill::files
