/*
 * Builds the text of a failed pattern match on a tuple of a given size, and the UTC time-stamp
 * suffix. timeStampSuffix only passes the current time to timeStampSuffixAt, which formats it with
 * timeStampFormat from the header.
 */
#include "state/misc.hpp"

#include <ctime>

namespace quill::state {

// Sizes 2, 3 and 4 get fixed texts; any other n, say 5, gets the generic text ending in struct5.
std::string incompleteGroupMessage(std::size_t n) {
  switch (n) {
    case 2: return "Misc:(98,0)-(99,14): Non-exhaustive patterns in function struct2";
    case 3: return "Misc:(101,0)-(102,14): Non-exhaustive patterns in function struct3";
    case 4: return "Misc:(104,0)-(105,14): Non-exhaustive patterns in function struct4";
    default: return "Misc: Non-exhaustive patterns in function struct" + std::to_string(n);
  }
}

std::string timeStampSuffixAt(std::chrono::system_clock::time_point when) {
  // Sub-second parts are dropped, also before 1970 (floor, not truncation).
  const auto secs = std::chrono::floor<std::chrono::seconds>(when);
  const std::time_t t = static_cast<std::time_t>(secs.time_since_epoch().count());
  std::tm tm{};
  // A time that gmtime_r cannot convert gives a zero-filled suffix of the same shape.
  if (gmtime_r(&t, &tm) == nullptr) return "_-_0000_00_00_-_00_00_00";
  char buf[64];
  const std::size_t len = std::strftime(buf, sizeof buf, timeStampFormat, &tm);
  return std::string(buf, len);
}

std::string timeStampSuffix() { return timeStampSuffixAt(std::chrono::system_clock::now()); }

}  // namespace quill::state
