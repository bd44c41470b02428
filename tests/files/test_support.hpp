#pragma once
// Small helpers for the archive tests: a scratch folder, whole-file I/O,
// running a command with its standard output captured and running a function
// in a child process, as an unprivileged user where asked.
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace quill::test {

namespace fs = std::filesystem;

class TempDir {
 public:
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "quill-files-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    path_ = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const fs::path& path() const { return path_; }
  std::string str() const { return path_.string() + "/"; }

 private:
  fs::path path_;
};

inline std::vector<std::uint8_t> readBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

inline std::string readText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

inline void writeBytes(const fs::path& p, const std::vector<std::uint8_t>& bytes) {
  if (p.has_parent_path()) fs::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// The names in dir, sorted.
inline std::vector<std::string> entriesIn(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

inline std::vector<std::uint8_t> bytesOf(const std::string& s) { return {s.begin(), s.end()}; }

// Deterministic bytes that are not a simple pattern.
inline std::vector<std::uint8_t> noiseBytes(std::size_t n, std::uint32_t seed = 1) {
  std::vector<std::uint8_t> v(n);
  for (auto& b : v) {
    seed = seed * 1664525u + 1013904223u;
    b = std::uint8_t(seed >> 24);
  }
  return v;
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
  const std::string full = "{ cd '" + dir.string() + "' && " + command + "; } 2>'" + errFile + "'";
  if (std::FILE* p = ::popen(full.c_str(), "r")) {
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    const int st = ::pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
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

// Runs f in a forked child and returns the child's exit status: f's result,
// 126 when f threw, 128 + the signal that ended the child. With unprivileged,
// the child first becomes nobody when we are root.
template <class F>
int inChild(F&& f, bool unprivileged = false) {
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
  int status = 0;
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Inside a death test: the layer's lines go to standard output, so send them
// where the death-test matcher looks.
inline void stdoutToStderr() {
  std::fflush(stdout);
  ::dup2(2, 1);
}

}  // namespace quill::test
