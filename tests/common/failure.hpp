#pragma once
// The text of a failure a call raises, for comparing with the expected line.
#include <string>

namespace quill::test {

// The text of the failure of kind E that f raises, or "no failure". A failure
// of any other kind passes through.
template <class E, class F>
std::string failureOf(F&& f) {
  try {
    f();
  } catch (const E& e) {
    return e.what();
  }
  return "no failure";
}

}  // namespace quill::test
