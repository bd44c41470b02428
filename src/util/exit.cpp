#include "util/exit.hpp"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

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
  std::fflush(stdout);
  std::fflush(stderr);
  std::_Exit(status);
}

}  // namespace quill
