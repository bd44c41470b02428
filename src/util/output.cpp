/*
 * Writes lines to standard output and standard error with a flush after each. It remembers the
 * errno of the first failed flush of standard output, and closeStandardOutput turns that, or a
 * failed close, into the message it returns.
 */
#include "util/output.hpp"

#include <stdio_ext.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "util/cell.hpp"

namespace quill {
namespace {

// The reason of the first failed write to standard output (0: none yet).
Cell<int>& outputErrorVar() {
  static Cell<int> c{"outputErrorVar", 0};
  return c;
}

}  // namespace

void printLine(std::string_view line) {
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
  if (std::fflush(stdout) != 0) {
    const int error = errno;
    // Keeps the first reason; a later failure never replaces a nonzero value.
    outputErrorVar().modify([error](int first) { return first != 0 ? first : error; });
  }
}

void printErrorLine(std::string_view line) {
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fputc('\n', stderr);
  std::fflush(stderr);
}

std::optional<std::string> closeStandardOutput() {
  static std::atomic<bool> closed{false};
  if (closed.exchange(true)) return std::nullopt;
  const bool pending = __fpending(stdout) != 0;
  const bool failedBefore = std::ferror(stdout) != 0;
  errno = 0;
  const bool closeFailed = std::fclose(stdout) != 0;
  const int closeError = errno;
  // There is no error unless an earlier write failed, or the close failed with bytes still pending
  // or for a reason other than EBADF.
  if (!failedBefore && !(closeFailed && (pending || closeError != EBADF))) return std::nullopt;
  const int reason = closeFailed && closeError != 0 ? closeError : outputErrorVar().read();
  if (reason == 0) return "write error";
  return std::string("write error: ") + std::strerror(reason);
}

}  // namespace quill
