/*
 * XORs a buffer with a repeating key in whole-key blocks, eight bytes at a time where it can, and
 * builds a keyed MD5 digest on that. The digest is taken either in place on a buffer that is
 * restored afterwards, or streamed from a file in chunks. keyedDigestOfFile opens the path, hands
 * ownership of the handle to keyedDigestOfHandle, and prefixes any IoError with the path.
 */
#include "files/scramble.hpp"

#include <cerrno>
#include <cstring>
#include <variant>
#include <vector>

#include "files/keys.hpp"
#include "util/errors.hpp"
#include "util/file_handle.hpp"
#include "util/regular_file.hpp"

namespace quill::files {
namespace {

void xorBlock(std::uint8_t* __restrict buffer, const std::uint8_t* __restrict key, std::int32_t n) {
  std::int32_t i = 0;
  // memcpy in and out avoids unaligned or aliased 64-bit access; a tail shorter than eight bytes
  // goes byte by byte.
  for (; i + 8 <= n; i += 8) {
    std::uint64_t b, k;
    std::memcpy(&b, buffer + i, 8);
    std::memcpy(&k, key + i, 8);
    b ^= k;
    std::memcpy(buffer + i, &b, 8);
  }
  for (; i < n; ++i) buffer[i] ^= key[i];
}

}  // namespace

void xorScramble(std::uint8_t* buffer, const std::uint8_t* key, std::int32_t length,
                 std::int32_t keyLength) {
  if (length <= 0 || keyLength < 1) return;
  const std::int32_t blocks = length / keyLength;
  const std::int32_t rest = length % keyLength;
  for (std::int32_t b = 0; b < blocks; ++b) {
    xorBlock(buffer + std::size_t(b) * std::size_t(keyLength), key, keyLength);
  }
  // Each block restarts at key index 0, so byte i meets key[i mod keyLength]: length 10 with
  // keyLength 4 gives two blocks and a rest of 2.
  xorBlock(buffer + std::size_t(blocks) * std::size_t(keyLength), key, rest);
}

MD5 md5OfScrambledBuffer(std::uint8_t* buffer, const std::uint8_t* key, std::int32_t length,
                         std::int32_t keyLength) {
  xorScramble(buffer, key, length, keyLength);
  const MD5 d = md5OfBuffer(buffer, length);
  // The second XOR undoes the first, leaving the caller's buffer as it came.
  xorScramble(buffer, key, length, keyLength);
  return d;
}

MD5 keyedDigest(std::uint8_t* buffer, std::int32_t length) {
  return md5OfScrambledBuffer(buffer, hashKey(), length, kKeyLength);
}

MD5 keyedDigestOfHandle(std::FILE* handle) {
  FileHandle owned(handle);
  // Streamed in chunks of whole key lengths, so every chunk starts at key
  // index 0: the same digest as scrambling the whole file at once, without
  // holding the file in memory or restoring the bytes afterwards.
  constexpr std::size_t kChunk = std::size_t(kKeyLength) * 16;  // stays in cache
  std::vector<std::uint8_t> chunk(kChunk);
  const std::uint8_t* key = hashKey();
  Md5Context ctx;
  for (;;) {
    const std::size_t got = readFully(handle, chunk.data(), kChunk);
    if (std::ferror(handle)) throw IoError(std::string("read failed: ") + std::strerror(errno));
    xorScramble(chunk.data(), key, std::int32_t(got), kKeyLength);
    ctx.update(chunk.data(), got);
    // A short read means end of file; a file whose size is an exact multiple of kChunk ends with
    // one empty read, which XORs and digests nothing.
    if (got < kChunk) break;
  }
  std::uint8_t out[16];
  ctx.finish(out);
  if (!closeFile(owned)) throw IoError("close failed");
  return md5FromBytes(out);
}

MD5 keyedDigestOfFile(const std::string& path) {
  auto opened = openRegularFile(path);
  if (const auto* failure = std::get_if<OpenFailure>(&opened)) throw IoError(path + ": " + failure->text());
  try {
    return keyedDigestOfHandle(std::get<FileHandle>(opened).release());
  } catch (const IoError& e) {
    throw IoError(path + ": " + e.what());
  }
}

}  // namespace quill::files
