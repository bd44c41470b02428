#pragma once
// The start-up walk over a whole archive image, as a pure function: it
// verifies every member and either lists them or names what is wrong.
#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "files/record.hpp"

namespace quill::files {

struct ScanFailure {
  std::string message;  // the line the start-up check prints
};
using ScanResult = std::variant<ScanFailure, std::vector<File>>;

inline constexpr std::uint64_t kMaxArchiveSize = 0x7fffffffu;  // sizes are signed 32-bit

// Walks the records of image (a loop, never recursion), checking each header
// and length against the bytes that are really there before touching data,
// and each member's keyed digest. The image is changed while a member is
// verified and restored before the next one. Failures name the member, or
// archivePath when no member can be named.
ScanResult scanRecords(std::span<std::uint8_t> image, const std::string& archivePath);

bool verifyMember(const MD5& computed, const MD5& stored);

}  // namespace quill::files
