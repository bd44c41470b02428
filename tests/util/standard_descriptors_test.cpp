// Descriptors 0-2 made open before a program opens anything, checked in
// children started with some of them closed.
#include "util/standard_descriptors.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "../common/process.hpp"

namespace quill {
namespace {

using test::inChild;

bool isOpen(int fd) { return ::fcntl(fd, F_GETFD) >= 0; }

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Descriptors 0-2 on the two ends of a pipe, whatever the test runner left.
bool onAPipe() {
  int ends[2];
  return ::pipe(ends) == 0 && ::dup2(ends[0], 0) == 0 && ::dup2(ends[1], 1) == 1 && ::dup2(ends[1], 2) == 2;
}

// In a child whose descriptors 0-2 are open on a pipe: closes those given,
// runs the guard and returns 0 when each closed one is now the null device,
// opened so that its use fails, and each other one is what it was; otherwise
// a code that says which check failed (10 x descriptor + check).
int guardAfterClosing(const std::vector<int>& closed) {
  if (!onAPipe()) return 1;
  struct stat before[3], null {};
  for (int fd = 0; fd <= 2; ++fd) ::fstat(fd, &before[fd]);
  if (::stat("/dev/null", &null) != 0) return 2;
  for (const int fd : closed) ::close(fd);

  if (openStandardDescriptorsOn("/dev/null") != 0) return 3;
  for (int fd = 0; fd <= 2; ++fd) {
    struct stat now {};
    if (::fstat(fd, &now) != 0) return 10 * fd + 10;
    const bool wasClosed = std::find(closed.begin(), closed.end(), fd) != closed.end();
    if (!wasClosed) {
      if (!sameFile(now, before[fd])) return 10 * fd + 11;
      continue;
    }
    if (!S_ISCHR(now.st_mode) || now.st_rdev != null.st_rdev) return 10 * fd + 12;
    char byte = 'x';
    errno = 0;
    const ssize_t used = fd == 0 ? ::read(fd, &byte, 1) : ::write(fd, &byte, 1);
    if (used != -1 || errno != EBADF) return 10 * fd + 13;
    if ((::fcntl(fd, F_GETFD) & FD_CLOEXEC) != 0) return 10 * fd + 14;
  }
  // What the program opens next cannot be mistaken for one of them.
  const int next = ::open("/dev/null", O_RDONLY);
  return next > 2 ? 0 : 4;
}

TEST(StandardDescriptors, ClosedOnesAreOpenedOnTheNullDeviceOthersStay) {
  const std::vector<std::vector<int>> cases = {{}, {0}, {1}, {2}, {0, 2}, {1, 2}, {0, 1, 2}};
  for (const auto& closed : cases) {
    std::string which;
    for (const int fd : closed) which += std::to_string(fd) + " ";
    EXPECT_EQ(inChild([&] { return guardAfterClosing(closed); }), 0) << "closed: " << which;
  }
}

// Without a null device nothing can stand in for a closed descriptor: the
// reason comes back and the descriptor stays closed. With none closed, the
// device is never needed.
TEST(StandardDescriptors, ANullDeviceThatCannotBeOpenedIsReported) {
  const int status = inChild([] {
    if (!onAPipe()) return 1;
    if (openStandardDescriptorsOn("/nonexistent/null") != 0) return 2;
    ::close(1);
    if (openStandardDescriptorsOn("/nonexistent/null") != ENOENT) return 3;
    return isOpen(1) ? 4 : 0;
  });
  EXPECT_EQ(status, 0);
}

}  // namespace
}  // namespace quill
