#include "util/standard_descriptors.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "util/exit.hpp"
#include "util/output.hpp"

namespace quill {

int openStandardDescriptorsOn(const char* nullDevice) {
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) >= 0 || errno != EBADF) continue;
    // The lower ones are open by now, so the open takes exactly fd. Not
    // close-on-exec: a child inherits it as it would have the original.
    const int opened = ::open(nullDevice, (fd == 0 ? O_WRONLY : O_RDONLY) | O_NOCTTY);
    if (opened < 0) return errno;
  }
  return 0;
}

void openStandardDescriptors() {
  const int error = openStandardDescriptorsOn("/dev/null");
  if (error == 0) return;
  printErrorLine(std::string(program_invocation_short_name) + ": cannot open /dev/null: " + std::strerror(error));
  exitProcess(1);
}

}  // namespace quill
