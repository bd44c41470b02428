// Ending the process checks what was written to standard output: output that
// was lost turns any status into 1, with one line on standard error.
#include "util/exit.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "util/output.hpp"

namespace quill {
namespace {

using ::testing::ExitedWithCode;

// If freopen fails, _Exit ends the child with status 3 at once, so a broken setup shows as a
// status no case expects.
void outputTo(const char* path) {
  if (std::freopen(path, "w", stdout) == nullptr) std::_Exit(3);
}

// Each case runs in its own death-test child; nothing it does to stdout reaches the parent.
TEST(ExitProcess, LostOutputEndsWithStatusOne) {
  const std::string name = program_invocation_short_name;
  // The process id in the name keeps concurrent runs from sharing one scratch file.
  const std::string scratch = ::testing::TempDir() + std::to_string(::getpid()) + "-exit_output.txt";
  // status is the child's expected exit code; line is a regex for all of standard error, so "^$"
  // means nothing was written there.
  const struct {
    const char* what;
    std::function<void()> child;
    int status;
    std::string line;  // on standard error
  } cases[] = {
      {"written to a full device", [] { outputTo("/dev/full"), printLine("oke"), exitProcess(0); }, 1,
       "^" + name + ": write error: No space left on device\n$"},
      {"written with printf, not flushed", [] { outputTo("/dev/full"), std::printf("x\n"), exitProcess(0); },
       1, "^" + name + ": write error: No space left on device\n$"},
      {"lost and failing anyway", [] { outputTo("/dev/full"), printLine("x"), exitProcess(1); }, 1,
       "^" + name + ": write error: No space left on device\n$"},
      {"written to a closed descriptor", [] { ::close(1), printLine("x"), exitProcess(0); }, 1,
       "^" + name + ": write error: Bad file descriptor\n$"},
      // Nothing was lost in these.
      {"nothing written to a full device", [] { outputTo("/dev/full"), exitProcess(0); }, 0, "^$"},
      {"nothing written, descriptor closed", [] { ::close(1), exitProcess(0); }, 0, "^$"},
      {"written to a file", [&] { outputTo(scratch.c_str()), printLine("oke"), exitProcess(0); }, 0, "^$"},
      {"a failure, output intact", [&] { outputTo(scratch.c_str()), printLine("no"), exitProcess(1); }, 1,
       "^$"},
  };
  // EXPECT_EXIT checks both the exit code and the standard-error regex, and labels a failure with
  // c.what.
  for (const auto& c : cases) {
    EXPECT_EXIT(c.child(), ExitedWithCode(c.status), c.line) << c.what;
  }
  // Removed only after every child that writes it has exited.
  std::remove(scratch.c_str());
}

}  // namespace
}  // namespace quill
