/*
 * Opens the archive, runs the framework with the demo's set-up, frame action and keyboard handler,
 * and ends every path in a process exit.
 */
#include "show/demo.hpp"

#include <exception>

#include "files/packed.hpp"
#include "show/frame.hpp"
#include "show/keyboard.hpp"
#include "show/startup.hpp"
#include "util/exit.hpp"
#include "util/output.hpp"

namespace quill::show {

void reportFatalError(const std::optional<std::string>& error) {
  if (!error) return;
  printLine(*error);
  exitProcess(1);
}

void runShow(const fw::Action& frame, const std::function<void()>& openArchive) {
  try {
    openArchive();
    // A returned error is printed and exits with status 1; no error falls through to the exit with
    // status 0.
    reportFatalError(fw::runFrameworkCatching(std::nullopt, showTitle, initDemo, frame, keyboardCallback));
  } catch (const std::exception& e) {
    printErrorLine(e.what());
    exitProcess(1);
  }
  // runFramework returns only by raising; should it ever return, end as the show ends.
  exitProcess(0);
}

void runShow(const fw::Action& frame) { runShow(frame, files::initPackedFiles); }

void showMain() { runShow(displayFrame); }

}  // namespace quill::show
