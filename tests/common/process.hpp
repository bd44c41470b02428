#pragma once
// Other processes for tests: a command run through the shell with its output
// and errors captured, and a function run in a forked child, as an
// unprivileged user where asked.
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "files.hpp"

namespace quill::test {

// The exit status of a child as waitpid reports it: the status it exited
// with, 128 + the signal that ended it, -1 when there is none.
inline int exitStatusOf(int waitStatus) {
  if (WIFEXITED(waitStatus)) return WEXITSTATUS(waitStatus);
  if (WIFSIGNALED(waitStatus)) return 128 + WTERMSIG(waitStatus);
  return -1;
}

// s as one word of a shell command.
inline std::string shellQuoted(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

struct RunResult {
  int status = -1;
  std::string out;
  std::string err;  // empty where the command sends its standard error elsewhere
};

// Runs command through the shell in dir; standard output is captured, and
// standard error through a scratch file outside dir, so that the tool's folder
// holds only what the tool made.
inline RunResult run(const std::string& command, const fs::path& dir = fs::current_path()) {
  RunResult r;
  std::string errFile = (fs::temp_directory_path() / "quill-stderr-XXXXXX").string();
  const int fd = ::mkstemp(errFile.data());
  if (fd < 0) std::abort();
  ::close(fd);
  const std::string full = "{ cd " + shellQuoted(dir.string()) + " && " + command + "; } 2>" + shellQuoted(errFile);
  std::fflush(nullptr);
  if (std::FILE* p = ::popen(full.c_str(), "r")) {
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    r.status = exitStatusOf(::pclose(p));
  }
  r.err = readText(errFile);
  fs::remove(errFile);
  return r;
}

// The user and group "nobody", whom tests running as root become where a
// permission must bind (root passes every permission check).
inline constexpr uid_t nobody = 65534;

// Gives path to the user that unprivileged children run as.
inline void giveToUnprivileged(const fs::path& path) {
  if (::geteuid() == 0 && ::lchown(path.c_str(), nobody, nobody) != 0) std::abort();
}

// Starts f in a forked child, which ends with f's result, or 126 when f
// threw. With unprivileged, the child first becomes nobody when we are root.
// -1 when no child could be made.
template <class F>
pid_t startChild(F&& f, bool unprivileged = false) {
  std::fflush(nullptr);
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (unprivileged && ::geteuid() == 0 &&
        (::setgroups(0, nullptr) != 0 || ::setresgid(nobody, nobody, nobody) != 0 ||
         ::setresuid(nobody, nobody, nobody) != 0)) {
      ::_exit(125);
    }
    try {
      ::_exit(f());
    } catch (...) {
      ::_exit(126);
    }
  }
  return pid;
}

// Waits for a child that startChild made; its status as exitStatusOf tells it.
inline int waitChild(pid_t pid) {
  int status = 0;
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return -1;
  return exitStatusOf(status);
}

// Runs f in a forked child and returns the child's exit status.
template <class F>
int inChild(F&& f, bool unprivileged = false) {
  return waitChild(startChild(std::forward<F>(f), unprivileged));
}

// Inside a death test: the layer's lines go to standard output, so send them
// where the death-test matcher looks.
inline void stdoutToStderr() {
  std::fflush(stdout);
  ::dup2(2, 1);
}

}  // namespace quill::test
