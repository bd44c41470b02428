#pragma once
// Repeating-key XOR and the keyed digest built on it.
#include <cstdint>
#include <cstdio>
#include <string>

#include "files/md5.hpp"
#include "util/errors.hpp"

namespace quill::files {

// buffer[i] ^= key[i mod keyLength] for 0 <= i < length; its own inverse.
// length <= 0 changes nothing; keyLength must be at least 1.
void xorScramble(std::uint8_t* buffer, const std::uint8_t* key, std::int32_t length,
                 std::int32_t keyLength);

// Scrambles, digests and restores the buffer; it ends as it began.
MD5 md5OfScrambledBuffer(std::uint8_t* buffer, const std::uint8_t* key, std::int32_t length,
                         std::int32_t keyLength);

// MD5 over the data XORed with hashKey, computed in place.
MD5 keyedDigest(std::uint8_t* buffer, std::int32_t length);

// The keyed digest of everything left in the open file, which is closed
// before returning (also on failure). Read failures raise IoError.
MD5 keyedDigestOfHandle(std::FILE* handle);
// Opens path for reading and digests it. Only a regular file is read, and the
// open never waits (a FIFO or a device could hang it or never end): anything
// else, or a file that cannot be opened or read, raises IoError naming path.
MD5 keyedDigestOfFile(const std::string& path);

}  // namespace quill::files
