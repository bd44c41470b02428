#pragma once
// Whether a whole text reads as a value of a type.
#include <string>

#include "state/text/text_form.hpp"

namespace quill::text::testing {

template <class T>
bool reads(const std::string& text) {
  try {
    readWholeText<T>(text);
    return true;
  } catch (const ParseFailure&) {
    return false;
  }
}

}  // namespace quill::text::testing
