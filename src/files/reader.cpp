#include <cstdio>

#include "files/image.hpp"
#include "files/keys.hpp"
#include "files/member.hpp"
#include "files/scramble.hpp"

namespace quill::files {

std::span<const std::uint8_t> ByteString::bytes() const {
  if (!buffer) return {};
  return std::span<const std::uint8_t>(*buffer).subspan(offset, length);
}

std::variant<ReadFailure, MemberBuffer> readMemberData(const std::string& archivePath,
                                                       const File& entry) {
  if (entry.f_len < 0 || entry.f_offset < 0) {
    throw InternalError("archive entry with a negative length or offset: " + entry.f_name);
  }
  FileHandle handle(std::fopen(archivePath.c_str(), "rb"));
  if (!handle || std::fseek(handle.get(), entry.f_offset, SEEK_SET) != 0) return ReadFailure::Io;
  auto buffer = std::make_shared<std::vector<std::uint8_t>>(std::size_t(entry.f_len));
  std::size_t got = 0;
  while (got < buffer->size()) {
    const std::size_t n = std::fread(buffer->data() + got, 1, buffer->size() - got, handle.get());
    if (n == 0) break;
    got += n;
  }
  if (std::ferror(handle.get())) return ReadFailure::Io;
  if (entry.f_format.isEncrypted) {
    xorScramble(buffer->data(), archiveKey(), entry.f_len, kKeyLength);
  }
  if (entry.f_format.isCompressed) return ReadFailure::Compressed;
  if (std::fclose(handle.release()) != 0) return ReadFailure::Io;
  return MemberBuffer(std::move(buffer));
}

MemberBuffer readPackedFile(const std::string& name) {
  const File entry = lookupPackedFile(name);
  auto result = readMemberData(archivePathIn(getDemoDirectory()), entry);
  if (auto* failure = std::get_if<ReadFailure>(&result)) {
    if (*failure == ReadFailure::Compressed) fatalError("compression not supported yet");
    fileNotFound(name);
  }
  return std::get<MemberBuffer>(std::move(result));
}

ByteString readPackedByteString(const std::string& name) {
  MemberBuffer buffer = readPackedFile(name);
  const std::size_t length = buffer->size();
  return ByteString{std::move(buffer), 0, length};
}

std::string readPackedString(const std::string& name) {
  const MemberBuffer buffer = readPackedFile(name);
  return std::string(buffer->begin(), buffer->end());
}

DecodedImage loadPackedImage(const std::string& name, int channels) {
  const MemberBuffer buffer = readPackedFile(name);
  return fromRight(decodeImage(*buffer, channels));
}

DecodedImage loadPackedImageAsStored(const std::string& name) { return loadPackedImage(name, 0); }

}  // namespace quill::files
