#pragma once
// A child process blocked in opening a FIFO for writing, the way a writer
// waits for its reader. Any open of the FIFO for reading, even one closed at
// once, lets that open return, and the child then ends: asked afterwards, it
// tells whether anything opened the FIFO meanwhile, with no need for strace.
#include <fcntl.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace quill::test {

class WaitingWriter {
 public:
  explicit WaitingWriter(const std::filesystem::path& fifo) {
    const std::string path = fifo.string();
    pid_ = ::fork();
    if (pid_ == 0) {
      // The system call itself, so that /proc names it while it waits.
      ::syscall(SYS_openat, AT_FDCWD, path.c_str(), O_WRONLY);
      ::_exit(0);
    }
    for (int tries = 0; pid_ > 0 && tries < 10000 && !waiting(); ++tries) ::usleep(1000);
  }
  ~WaitingWriter() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  WaitingWriter(const WaitingWriter&) = delete;
  WaitingWriter& operator=(const WaitingWriter&) = delete;

  // Whether the child still sleeps in its open. Once released it is runnable
  // or gone, never asleep in the open again.
  bool waiting() const {
    std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
    std::string fields;
    std::getline(stat, fields);
    const std::size_t end = fields.rfind(')');  // the name may hold spaces
    if (end == std::string::npos || fields.compare(end, 3, ") S") != 0) return false;
    std::ifstream call("/proc/" + std::to_string(pid_) + "/syscall");
    long number = -1;
    return bool(call >> number) && number == SYS_openat;
  }

 private:
  pid_t pid_ = -1;
};

}  // namespace quill::test
