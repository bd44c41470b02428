#pragma once
// Faults injected into the C library calls that saves make, for what a test
// machine cannot always set up for real: a file system without fallocate or
// O_TMPFILE, a process without /proc, a kill or another process's act at one
// exact moment. The files tests define these calls themselves, so theirs are
// the ones every call in the program reaches; with no fault on, each passes
// its call on to the C library.
#include <functional>
#include <string>

namespace quill::test {

enum class Fault {
  NoFallocate,         // fallocate fails with EOPNOTSUPP
  KillAfterFallocate,  // the process is killed as soon as a fallocate returns
  NoTmpfile,           // an O_TMPFILE open fails with EOPNOTSUPP
  NoProc,              // a path under /proc names nothing
};

// The fault, on from construction to destruction, in this process and in the
// children it forks meanwhile.
class InjectedFault {
 public:
  explicit InjectedFault(Fault fault);
  ~InjectedFault();
  InjectedFault(const InjectedFault&) = delete;
  InjectedFault& operator=(const InjectedFault&) = delete;

  // The calls failed so far, children's included: a test that sees none has
  // not reached the fault.
  int hits() const;

 private:
  Fault fault_;
};

// An act run once in this process, right after the first open of path that
// finds nothing there: what another process could do at that moment.
class AfterMissingOpen {
 public:
  AfterMissingOpen(std::string path, std::function<void()> act);
  ~AfterMissingOpen();
  AfterMissingOpen(const AfterMissingOpen&) = delete;
  AfterMissingOpen& operator=(const AfterMissingOpen&) = delete;

  bool ran() const;
};

}  // namespace quill::test
