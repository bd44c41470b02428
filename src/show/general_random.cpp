#include "show/general_random.hpp"

namespace quill::show {

std::mt19937& generalRandom() {
  // A fixed seed keeps runs repeatable; nothing in the show depends on it.
  static std::mt19937 generator{0x5EEDu};
  return generator;
}

}  // namespace quill::show
