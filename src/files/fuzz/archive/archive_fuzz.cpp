// Fuzzes the start-up walk and the member reader with arbitrary archive
// images. The first input byte picks the mode: odd inputs get every
// well-formed record's digest mended first, so that the walk passes and the
// members are read back, instead of stopping at the first digest.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "files/keys.hpp"
#include "files/member.hpp"
#include "files/packed.hpp"
#include "files/scan.hpp"
#include "files/scramble.hpp"

namespace {

using namespace quill::files;

void check(bool ok) {
  if (!ok) __builtin_trap();
}

void mendDigests(std::vector<std::uint8_t>& image) {
  std::size_t pos = 0;
  while (image.size() - pos >= std::size_t(kHeaderSize)) {
    std::uint8_t* h = image.data() + pos;
    const std::uint32_t len = readU32(h + 84);
    if (readU32(h) > std::uint32_t(kMaxNameLength) ||
        len > image.size() - pos - std::size_t(kHeaderSize)) {
      return;
    }
    std::vector<std::uint8_t> plain(h + kHeaderSize, h + kHeaderSize + len);
    if (decodeFormat(readU32(h + 80)).isEncrypted) {
      xorScramble(plain.data(), archiveKey(), std::int32_t(len), kKeyLength);
    }
    md5ToBytes(keyedDigest(plain.data(), std::int32_t(len)), h + 64);
    pos += std::size_t(kHeaderSize) + len;
  }
}

const std::string& workDir() {
  static const std::string dir = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "archive-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    return pattern + "/";
  }();
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::vector<std::uint8_t> image(data + 1, data + size);
  if (data[0] & 1) mendDigests(image);

  const std::vector<std::uint8_t> before = image;
  ScanResult result = scanRecords(image, "stuff.dat");
  check(image == before);
  const auto* files = std::get_if<std::vector<File>>(&result);
  if (files == nullptr) {
    check(std::get<ScanFailure>(result).message.rfind("data corrupted: ", 0) == 0);
    return 0;
  }

  // The records tile the image exactly.
  std::size_t end = 0;
  for (const File& f : *files) {
    check(f.f_offset == std::int32_t(end + kHeaderSize) && f.f_len >= 0);
    end = std::size_t(f.f_offset) + std::size_t(f.f_len);
  }
  check(end == image.size());

  const std::string path = workDir() + "stuff.dat";
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(image.data()), std::streamsize(image.size()));
  }
  demoDirectoryVar().write(workDir());
  archiveDirectoryVar().write(*files);

  for (const File& f : *files) {
    std::vector<std::uint8_t> expected(image.begin() + f.f_offset,
                                       image.begin() + f.f_offset + f.f_len);
    if (f.f_format.isEncrypted) xorScramble(expected.data(), archiveKey(), f.f_len, kKeyLength);
    const auto read = readMemberData(path, f);
    if (f.f_format.isCompressed) {
      check(std::holds_alternative<ReadFailure>(read) &&
            std::get<ReadFailure>(read) == ReadFailure::Compressed);
      continue;
    }
    check(std::holds_alternative<MemberBuffer>(read) && *std::get<MemberBuffer>(read) == expected);
    // By name, when the name leads back to this very record.
    if (f.f_name.find('\\') == std::string::npos && lookupPackedFile(f.f_name) == f) {
      check(*readPackedFile(f.f_name) == expected);
    }
  }
  return 0;
}
