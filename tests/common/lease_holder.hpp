#pragma once
// A child process that holds a lease on a file, as a file server does for a
// client that caches it, and lets it go a short while after another open
// breaks it.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include "process.hpp"

namespace quill::test {

// The holder's process id, or -1 where no lease could be taken (leases
// switched off, or not the file's owner). A read lease (F_RDLCK) is broken by
// an open for writing, a write lease (F_WRLCK) by any open. waitChild(pid)
// gives 0 once the holder has let a broken lease go.
inline pid_t holdLease(const fs::path& path, int type) {
  int ready[2];
  if (::pipe(ready) != 0) return -1;
  sigset_t breaking;
  sigemptyset(&breaking);
  sigaddset(&breaking, SIGIO);
  ::sigprocmask(SIG_BLOCK, &breaking, nullptr);  // inherited, so the child waits for it
  const pid_t pid = startChild([&] {
    const int fd = ::open(path.c_str(), (type == F_RDLCK ? O_RDONLY : O_RDWR) | O_CLOEXEC);
    const char answer = fd >= 0 && ::fcntl(fd, F_SETLEASE, type) == 0 ? 'y' : 'n';
    if (::write(ready[1], &answer, 1) != 1 || answer != 'y') return 1;
    int signal = 0;
    ::sigwait(&breaking, &signal);
    ::usleep(300 * 1000);
    return ::fcntl(fd, F_SETLEASE, F_UNLCK) == 0 ? 0 : 1;
  });
  ::sigprocmask(SIG_UNBLOCK, &breaking, nullptr);
  ::close(ready[1]);
  char answer = 'n';
  const bool held = pid > 0 && ::read(ready[0], &answer, 1) == 1 && answer == 'y';
  ::close(ready[0]);
  if (pid > 0 && !held) waitChild(pid);
  return held ? pid : -1;
}

}  // namespace quill::test
