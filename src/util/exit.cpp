#include "util/exit.hpp"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

#include "util/output.hpp"

namespace quill {
namespace {

std::mutex& hookMutex() {
  static std::mutex m;
  return m;
}

std::vector<std::function<void()>>& hooks() {
  static std::vector<std::function<void()>> h;
  return h;
}

}  // namespace

void addExitHook(std::function<void()> hook) {
  std::lock_guard lock(hookMutex());
  hooks().push_back(std::move(hook));
}

void exitProcess(int status) {
  std::vector<std::function<void()>> toRun;
  {
    std::lock_guard lock(hookMutex());
    toRun.swap(hooks());
  }
  // Last registered first: later layers depend on earlier ones.
  for (auto it = toRun.rbegin(); it != toRun.rend(); ++it) {
    try {
      (*it)();
    } catch (...) {
    }
  }
  // Output that was lost is a failure, whatever the status was going to be.
  if (const auto lost = closeStandardOutput()) {
    printErrorLine(std::string(program_invocation_short_name) + ": " + *lost);
    status = 1;
  }
  std::fflush(stderr);
  std::_Exit(status);
}

}  // namespace quill
