/*
 * Replaces open, openat, fstatat, linkat and fallocate, and their 64-suffixed names, with versions
 * that fail or act on demand and otherwise pass the call on to the next definition that dlsym
 * finds. InjectedFault sets one bit in a switch word held in shared anonymous memory, so children
 * forked later see the same switches and add to the same hit count. Each replaced call asks
 * injecting() before passing the call on. AfterMissingOpen parks one act in a process-local
 * global, and openatFaulty runs that act after a failed open of its exact path.
 */
#include "injected_faults.hpp"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <utility>

namespace quill::test {
namespace {

// Shared with forked children, so that their hits count too.
struct Switches {
  // One bit per Fault, set and cleared by InjectedFault, so several faults can be on at once.
  std::atomic<unsigned> on;
  // Counts every injection of any fault, and is reset to zero whenever a fault is switched on.
  std::atomic<int> hits;
};

// Mapped on the first InjectedFault and never unmapped, so later faults reuse the same block.
Switches* switches = nullptr;

struct MissingOpenAct {
  std::string path;
  std::function<void()> act;
  bool ran = false;
};

// Not in shared memory: a forked child gets its own copy, so an act and its ran flag stay in the
// process that hit them.
MissingOpenAct* missingOpenAct = nullptr;

// NoFallocate is bit 0 and NoProc is bit 3.
unsigned bit(Fault fault) { return 1u << unsigned(fault); }

// A hit is counted only when the fault is on, so a call that passes straight through leaves hits
// unchanged.
bool injecting(Fault fault) {
  if (switches == nullptr || (switches->on.load() & bit(fault)) == 0) return false;
  switches->hits.fetch_add(1);
  return true;
}

int fail(int error) {
  errno = error;
  return -1;
}

// Matches /proc and anything under it, but not /process, because the sixth character must end the
// string or be a slash. Relative paths never match, even when the dirfd is /proc.
bool underProc(const char* path) {
  return path != nullptr && std::strncmp(path, "/proc", 5) == 0 && (path[5] == '/' || path[5] == '\0');
}

// O_TMPFILE shares bits with O_DIRECTORY, so every one of its bits must be present; a plain
// directory open does not count.
bool makesTmpfile(int flags) { return (flags & O_TMPFILE) == O_TMPFILE; }

// Only these flags pass a mode, so only then may the variadic argument be read.
bool takesMode(int flags) { return (flags & O_CREAT) != 0 || makesTmpfile(flags); }

template <class F>
F next(const char* name) {
  // RTLD_NEXT skips this object and finds the C library's definition. With none found, no call
  // could go on, so the process aborts.
  void* f = ::dlsym(RTLD_NEXT, name);
  if (f == nullptr) std::abort();
  return reinterpret_cast<F>(f);
}

int openatFaulty(int dirfd, const char* path, int flags, mode_t mode) {
  if (makesTmpfile(flags) && injecting(Fault::NoTmpfile)) return fail(EOPNOTSUPP);
  if (underProc(path) && injecting(Fault::NoProc)) return fail(ENOENT);
  using Openat = int (*)(int, const char*, int, ...);
  static const Openat real = next<Openat>("openat");
  const int fd = real(dirfd, path, flags, mode);
  // Runs only for an open relative to the working folder whose path string equals the stored one,
  // and at most once.
  if (fd < 0 && errno == ENOENT && missingOpenAct != nullptr && !missingOpenAct->ran && dirfd == AT_FDCWD &&
      missingOpenAct->path == path) {
    missingOpenAct->ran = true;
    missingOpenAct->act();
    // The act may make calls that change errno, yet the caller must still see the open's own
    // ENOENT.
    errno = ENOENT;
  }
  return fd;
}

}  // namespace

InjectedFault::InjectedFault(Fault fault) : fault_(fault) {
  if (switches == nullptr) {
    void* shared = ::mmap(nullptr, sizeof(Switches), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared == MAP_FAILED) std::abort();
    switches = new (shared) Switches{};
  }
  // Hits restart here, so the count reflects this fault alone only while no other fault is on.
  switches->hits.store(0);
  switches->on.fetch_or(bit(fault));
}

// Clears only its own bit, leaving any other fault on.
InjectedFault::~InjectedFault() { switches->on.fetch_and(~bit(fault_)); }

int InjectedFault::hits() const { return switches->hits.load(); }

AfterMissingOpen::AfterMissingOpen(std::string path, std::function<void()> act) {
  missingOpenAct = new MissingOpenAct{std::move(path), std::move(act)};
}

AfterMissingOpen::~AfterMissingOpen() {
  delete missingOpenAct;
  missingOpenAct = nullptr;
}

// Valid only while this object lives, because the destructor deletes and clears the global.
bool AfterMissingOpen::ran() const { return missingOpenAct->ran; }

}  // namespace quill::test

using quill::test::Fault;
using quill::test::fail;
using quill::test::injecting;
using quill::test::underProc;

extern "C" {

int fallocate(int fd, int mode, off_t offset, off_t length) {
  if (injecting(Fault::NoFallocate)) return fail(EOPNOTSUPP);
  static const auto real = quill::test::next<int (*)(int, int, off_t, off_t)>("fallocate");
  const int result = real(fd, mode, offset, length);
  // The real call has already run, so the kill comes after the space is allocated.
  if (injecting(Fault::KillAfterFallocate)) ::raise(SIGKILL);
  return result;
}

// Forwards to the replaced fallocate, so both names see the same faults.
int fallocate64(int fd, int mode, off_t offset, off_t length) { return fallocate(fd, mode, offset, length); }

// The mode argument of an open, there only when the flags call for one.
#define QUILL_MODE_ARGUMENT(flags, mode)  \
  mode_t mode = 0;                        \
  if (quill::test::takesMode(flags)) {    \
    va_list args;                         \
    va_start(args, flags);                \
    mode = va_arg(args, mode_t);          \
    va_end(args);                         \
  }

int openat(int dirfd, const char* path, int flags, ...) {
  QUILL_MODE_ARGUMENT(flags, mode)
  return quill::test::openatFaulty(dirfd, path, flags, mode);
}

int openat64(int dirfd, const char* path, int flags, ...) {
  QUILL_MODE_ARGUMENT(flags, mode)
  return quill::test::openatFaulty(dirfd, path, flags, mode);
}

int open(const char* path, int flags, ...) {
  QUILL_MODE_ARGUMENT(flags, mode)
  return quill::test::openatFaulty(AT_FDCWD, path, flags, mode);
}

int open64(const char* path, int flags, ...) {
  QUILL_MODE_ARGUMENT(flags, mode)
  return quill::test::openatFaulty(AT_FDCWD, path, flags, mode);
}

int fstatat(int dirfd, const char* path, struct stat* st, int flags) noexcept {
  if (underProc(path) && injecting(Fault::NoProc)) return fail(ENOENT);
  static const auto real = quill::test::next<int (*)(int, const char*, struct stat*, int)>("fstatat");
  return real(dirfd, path, st, flags);
}

int fstatat64(int dirfd, const char* path, struct stat64* st, int flags) noexcept {
  if (underProc(path) && injecting(Fault::NoProc)) return fail(ENOENT);
  static const auto real = quill::test::next<int (*)(int, const char*, struct stat64*, int)>("fstatat64");
  return real(dirfd, path, st, flags);
}

int linkat(int fromDir, const char* from, int toDir, const char* to, int flags) noexcept {
  // Fails if either name lies under /proc.
  if ((underProc(from) || underProc(to)) && injecting(Fault::NoProc)) return fail(ENOENT);
  static const auto real = quill::test::next<int (*)(int, const char*, int, const char*, int)>("linkat");
  return real(fromDir, from, toDir, to, flags);
}

}  // extern "C"
