/*
 * Walks the archive image record by record, checking each header and length against the bytes left
 * and each member's digest under the hash key, and notes where each member's data begins. An
 * encrypted member is stored scrambled with the archive key, so its digest is taken under both
 * keys at once.
 */
#include "files/scan.hpp"

#include "files/keys.hpp"
#include "files/scramble.hpp"

namespace quill::files {
namespace {

// Descrambling and keying XOR the same positions, so one pass with the two
// keys combined gives the same bytes as the two passes.
const KeyBytes& storedToKeyed() {
  static const KeyBytes key = [] {
    KeyBytes k{};
    for (std::int32_t i = 0; i < kKeyLength; ++i) k[i] = archiveKey()[i] ^ hashKey()[i];
    return k;
  }();
  return key;
}

}  // namespace

bool verifyMember(const MD5& computed, const MD5& stored) { return computed == stored; }

ScanResult scanRecords(std::span<std::uint8_t> image, const std::string& archivePath) {
  const ScanFailure damaged{"data corrupted: " + archivePath};
  // Checked first, so that every offset below fits the signed 32-bit f_offset.
  if (image.size() > kMaxArchiveSize) return damaged;
  const std::size_t total = image.size();

  std::vector<File> files;
  std::size_t pos = 0;
  while (pos < total) {
    if (total - pos < std::size_t(kHeaderSize)) return damaged;
    std::optional<File> header = readRecordHeader(image.data() + pos);
    if (!header) return damaged;
    File f = std::move(*header);
    const std::size_t dataStart = pos + std::size_t(kHeaderSize);
    // Comparing against total minus dataStart, rather than adding f_len to dataStart, cannot
    // overflow for a length near the limit.
    if (f.f_len < 0 || std::size_t(f.f_len) > total - dataStart) {
      return ScanFailure{"data corrupted: " + f.f_name};
    }
    std::uint8_t* data = image.data() + dataStart;
    // For a stored byte s, archive key byte a and hash key byte h, the plain byte is s^a and its
    // keyed form is s^a^h: one XOR with the combined key.
    const std::uint8_t* key = f.f_format.isEncrypted ? storedToKeyed().data() : hashKey();
    const MD5 computed = md5OfScrambledBuffer(data, key, f.f_len, kKeyLength);
    if (!verifyMember(computed, f.f_hash)) return ScanFailure{"data corrupted: " + f.f_name};
    f.f_offset = std::int32_t(dataStart);
    pos = dataStart + std::size_t(f.f_len);
    files.push_back(std::move(f));
  }
  return files;
}

}  // namespace quill::files
